// The profile window in the running editor: opening it, the values under the pointer on
// tracks worked out by hand, the shade past a limit, following edits, and the hover mark in
// the track's Front view.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "TrackWindowFrm.h"
#include "profileview.h"
#include "app_fixture.h"
#include "crafted_tracks.h"
#include "modal.h"
#include "qtdc.h"
#include "qtprint.h"
#include "trackstate.h"
#include "TrackBody.h"
#include "forces.h"

namespace {

CTrackPoints Points(const std::array<crafted::Point, 24>& crafted)
{
    CTrackPoints points{};
    for (size_t i = 0; i < points.size(); i++)
        points[i] = {float(crafted[i].x), float(crafted[i].y), float(crafted[i].z)};
    return points;
}

// A flat circle of radius 100; the ramps of 20%, the way up on samples 6 to 25.
CTrackPoints FlatCircle() { return Points(crafted::FlatCircle()); }
CTrackPoints Ramps() { return Points(crafted::Ramps()); }

class ProfileWindowTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_EQ(Children().size(), 1u);
        m_pTrackView = ViewOf(Children()[0]);
        m_pDoc = m_pTrackView->GetDocument();
    }
    void TearDown() override
    {
        CEditorSettings::Get().SetLimits({});
        CEditorSettings::Get().SetDesignSpeed(std::nullopt);
        CEditorSettings::Get().SetForceLimits({});
        AppTest::TearDown();
    }

    void SetTrack(const CTrackPoints& points)
    {
        m_pDoc->SetPoints(points);
        m_pDoc->UpdateAllViews(nullptr);
    }

    CProfileView* OpenProfile()
    {
        Choose("&Window", "New Pro&file");
        QCoreApplication::processEvents();
        auto* pView = dynamic_cast<CProfileView*>(Main()->GetActiveView());
        EXPECT_NE(pView, nullptr);
        if (pView)
            Widget(pView)->resize(800, 600);
        return pView;
    }

    static QWidget* Widget(CProfileView* pView) { return dynamic_cast<QWidget*>(pView->GetNativeWindow()); }

    // Shaded pixels in the column of sample i, over the whole window.
    static int ShadedColumn(CProfileView* pView, const QImage& image, int i)
    {
        const QRectF plot = ProfilePlotArea(QRectF(image.rect()));
        const auto& profile = pView->GetProfile();
        const int x = int(std::lround(plot.left() + plot.width() * profile.samples[size_t(i)].distance / profile.length));
        int n = 0;
        for (int y = 0; y < image.height(); y++)
            n += image.pixel(x, y) == kProfilePastColor.rgb();
        return n;
    }

    // The pointer over sample i of the profile.
    static void HoverSample(CProfileView* pView, int i)
    {
        const QRectF plot = ProfilePlotArea(QRectF(Widget(pView)->rect()));
        const auto& profile = pView->GetProfile();
        const double x = plot.left() + plot.width() * profile.samples[size_t(i)].distance / profile.length;
        // Sent to the widget itself: the sub-window may show less of it than its size.
        const QPointF at(std::round(x), std::round(plot.center().y()));
        QMouseEvent move(QEvent::MouseMove, at, Widget(pView)->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(pView), &move);
    }

    // Options > Limits... with the slope limit on (or off) at `percent`, through the dialog.
    static void ChooseSlopeLimit(bool bOn, double percent)
    {
        bool seen = false;
        WhenModalReady([](QDialog* p) { return p->objectName() == "limitsDialog" && p->isVisible(); },
                       [&](QDialog* p) {
                           seen = true;
                           p->findChild<QCheckBox*>("maxSlopeOn")->setChecked(bOn);
                           p->findChild<QDoubleSpinBox*>("maxSlope")->setValue(percent);
                           p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                       });
        Choose("Options", "&Limits...");
        EXPECT_TRUE(seen);
    }

    CSplinesView* m_pTrackView = nullptr;
    CVantrelDoc* m_pDoc = nullptr;
};

} // namespace

TEST_F(ProfileWindowTest, OpensAnotherWindowOnTheActiveTrack)
{
    CProfileView* pView = OpenProfile();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), m_pDoc);
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Title(Children()[1]), "Vantre1:2 - Profile");
    EXPECT_FALSE(pView->GetProfile().samples.empty());
    EXPECT_EQ(pView->GetProfile().samples.size(), size_t(m_pDoc->m_nSamples));
}

// The values under the pointer on tracks worked out by hand.
TEST_F(ProfileWindowTest, HoverShowsTheValuesAtThatDistance)
{
    struct Case {
        const char* name;
        CTrackPoints points;
        int sample;
        double slope, height, radius; // radius < 0: not checked
        const char* text;
    };
    const Case cases[] = {
        {"flat circle", FlatCircle(), 17, 0, 50, 100, "slope 0%"},
        {"up the ramp", Ramps(), 10, 20, -1, -1, "slope 20%"},
        {"down the ramp", Ramps(), 90, -20, -1, -1, "slope -20%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTrack(c.points);
        CProfileView* pView = OpenProfile();
        ASSERT_NE(pView, nullptr);
        HoverSample(pView, c.sample);
        const auto* pSample = pView->GetHovered();
        ASSERT_NE(pSample, nullptr);
        EXPECT_EQ(pSample, &pView->GetProfile().samples[size_t(c.sample)]);
        EXPECT_NEAR(pSample->slope, c.slope, 1e-3);
        if (c.height >= 0) {
            EXPECT_NEAR(pSample->height, c.height, 1e-3);
        }
        if (c.radius >= 0) {
            EXPECT_NEAR(pSample->radius, c.radius, 1.0);
        }
        EXPECT_TRUE(pView->HoverText().contains(QString::fromLatin1(c.text))) << pView->HoverText().toStdString();
    }
}

// Past a slope limit the ramps are shaded in the slope graph, and only there; an open window
// follows Options > Limits... at once.
TEST_F(ProfileWindowTest, StretchesPastALimitAreShaded)
{
    SetTrack(Ramps());
    CProfileView* pView = OpenProfile();
    ASSERT_NE(pView, nullptr);
    auto column = [&](const QImage& image, int i) { return ShadedColumn(pView, image, i); };
    const QImage plain = pView->Render(800, 600);
    EXPECT_EQ(column(plain, 10), 0);

    ChooseSlopeLimit(true, 10);
    EXPECT_EQ(pView->GetLimits().maxSlope, 10.0);
    const QImage limited = pView->Render(800, 600);
    // The slope graph is a quarter of the plot, less the gaps and the curve crossing it.
    EXPECT_GT(column(limited, 10), 80);
    EXPECT_GT(column(limited, 90), 80);
    EXPECT_EQ(column(limited, 2), 0);  // flat
    EXPECT_EQ(column(limited, 50), 0); // flat along the far side

    ChooseSlopeLimit(true, 25);
    EXPECT_EQ(column(pView->Render(800, 600), 10), 0);
}

// A ramp of 20% against a limit a part in a million below its steepest sample: on the limit
// as the problems judge it (the samples are floats), so neither a problem nor shaded in the
// window or on the plan's profile page, which share the painter; 19.99% is past, and both.
TEST_F(ProfileWindowTest, ARampOnTheLimitIsNeitherAProblemNorShaded)
{
    SetTrack(Ramps());
    CProfileView* pView = OpenProfile();
    ASSERT_NE(pView, nullptr);
    auto slopeProblems = [&](double limit) {
        CVantrelDoc doc;
        doc.SetPoints(Ramps());
        CTrackBody::RebuildTrack(doc, TrackSwitches{});
        vantrel::analysis::CCollisionFinder finder;
        vantrel::analysis::ProfileLimits limits;
        limits.maxSlope = limit;
        const auto problems = vantrel::analysis::Analyse(doc, finder, limits).problems;
        return std::count_if(problems.begin(), problems.end(),
                             [](const auto& p) { return p.kind == vantrel::analysis::ProblemKind::SteepSlope; });
    };
    const auto& samples = pView->GetProfile().samples;
    const auto steepest = std::max_element(samples.begin(), samples.end(), [](const auto& a, const auto& b) {
        return std::abs(a.slope) < std::abs(b.slope);
    });
    const int worst = int(steepest - samples.begin());
    ASSERT_NEAR(std::abs(steepest->slope), 20, 1e-3);
    const double onLimit = std::abs(steepest->slope) * (1 - 1e-6);
    vantrel::analysis::ProfileLimits limits;
    limits.maxSlope = onLimit;
    CEditorSettings::Get().SetLimits(limits);
    EXPECT_EQ(slopeProblems(onLimit), 0);
    EXPECT_EQ(ShadedColumn(pView, pView->Render(800, 600), worst), 0);

    ChooseSlopeLimit(true, 19.99);
    EXPECT_EQ(slopeProblems(19.99), 2);
    EXPECT_GT(ShadedColumn(pView, pView->Render(800, 600), worst), 80);
}

// With a design speed the window adds the sideways and vertical forces, shaded past their
// limits, and its status line gives the largest speed, worked out by hand: a car leaves the
// top of a loop of radius R (50 m at 2 units a metre) at sqrt(g R), 79.7 km/h, and holds a
// flat circle at 1 g sideways up to the same; without a speed the window is as it was.
TEST_F(ProfileWindowTest, ADesignSpeedAddsTheForcesAndTheLargestSpeed)
{
    struct Case {
        const char* name;
        CTrackPoints points;
        std::optional<double> maxSideways;
        const char* status;
        bool shaded; // at 100 km/h, a force graph a quarter of the way round (the loop's top)
    };
    const Case cases[] = {
        {"flat circle", FlatCircle(), std::nullopt, "stays on the road at any speed", false},
        {"flat circle, 1 g sideways", FlatCircle(), 1.0, "stays within the force limits up to 79 km/h", true},
        {"loop", Points(crafted::Circle(100, true)), std::nullopt, "stays on the road up to 79 km/h", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTrack(c.points);
        CProfileView* pView = OpenProfile();
        ASSERT_NE(pView, nullptr);
        vantrel::analysis::ForceLimits limits;
        limits.maxSideways = c.maxSideways;
        CEditorSettings::Get().SetForceLimits(limits);
        const QImage plain = pView->Render(800, 600);
        EXPECT_EQ(pView->StatusText(), "");

        CEditorSettings::Get().SetDesignSpeed(vantrel::analysis::DesignSpeed{100});
        EXPECT_EQ(pView->StatusText(), c.status);
        EXPECT_EQ(pView->GetForces().size(), pView->GetProfile().samples.size());
        const QImage forces = pView->Render(800, 600);
        EXPECT_NE(forces, plain);
        const int quarter = int(pView->GetProfile().samples.size() / 4);
        if (c.shaded)
            EXPECT_GT(ShadedColumn(pView, forces, quarter), 40);
        else
            EXPECT_EQ(ShadedColumn(pView, forces, quarter), 0);

        CEditorSettings::Get().SetDesignSpeed(std::nullopt);
        EXPECT_EQ(pView->Render(800, 600), plain);
        EXPECT_EQ(pView->StatusText(), "");
    }
}

// An edit in the track window, recorded or still being dragged, changes the profile.
TEST_F(ProfileWindowTest, FollowsEditsInTheTrackWindow)
{
    SetTrack(FlatCircle());
    CProfileView* pView = OpenProfile();
    ASSERT_NE(pView, nullptr);
    ASSERT_NEAR(pView->GetProfile().samples[5].height, 50, 1e-3);

    CTrackPoints points = m_pDoc->GetPoints();
    for (auto& p : points)
        p.y = 70;
    const CTrackPoints before = m_pDoc->GetPoints();
    m_pDoc->SetPoints(points);
    m_pDoc->AddPointsStep(before);
    m_pDoc->UpdateAllViews(m_pTrackView);
    EXPECT_NEAR(pView->GetProfile().samples[5].height, 70, 1e-3);

    // A drag tells nobody until the drop: the window looks again on its own.
    for (auto& p : points)
        p.y = 90;
    m_pDoc->SetPoints(points);
    QTest::qWait(300);
    EXPECT_NEAR(pView->GetProfile().samples[5].height, 90, 1e-3);
}

// Hovering the profile marks the same place in the track's Front view, and leaving takes it away.
TEST_F(ProfileWindowTest, HoverMarksThePlaceInTheFrontView)
{
    SetTrack(FlatCircle());
    m_pTrackView->OnViewFrontView();
    CProfileView* pView = OpenProfile();
    ASSERT_NE(pView, nullptr);
    const QRgb green = qRgb(0, 170, 80);
    auto greenPixels = [&](QPoint centre, int r) {
        const QImage image = WidgetOf(m_pTrackView)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = centre.y() - r; y <= centre.y() + r; y++)
            for (int x = centre.x() - r; x <= centre.x() + r; x++)
                n += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFFu) == (green & 0xFFFFFFu);
        return n;
    };
    auto place = [&](int i) {
        const VERTEX& v = m_pDoc->m_aPathPoints[i];
        const CPoint pt = m_pTrackView->PlotPicturePoint(v.x, v.y, v.z);
        const CSize client = m_pTrackView->m_sizeClient;
        return QPoint(pt.x * client.cx / 400, pt.y * client.cy / 400);
    };
    const int whole = greenPixels(QPoint(0, 0), 4000);

    HoverSample(pView, 17);
    ASSERT_NE(CTrackState::Of(*m_pDoc).GetHoverPlace(), std::nullopt);
    EXPECT_GE(greenPixels(place(17), 10), 120); // the frame and its dot, 145 pixels
    EXPECT_EQ(greenPixels(place(5), 10), 0);
    EXPECT_LE(greenPixels(QPoint(0, 0), 4000) - whole, 145);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Widget(pView), &leave);
    EXPECT_EQ(CTrackState::Of(*m_pDoc).GetHoverPlace(), std::nullopt);
    EXPECT_EQ(greenPixels(QPoint(0, 0), 4000), whole);
}

// Hovering the profile asks every other window of the track to repaint, so each marks the
// place at once; a hover that stays on its sample asks nothing.
TEST_F(ProfileWindowTest, HoverAsksTheTracksOtherWindowsToRepaint)
{
    SetTrack(FlatCircle());
    Choose("&Window", "&New Window");
    QCoreApplication::processEvents();
    std::vector<CSplinesView*> views;
    for (CMDIChildWnd* pChild : Children())
        if (CSplinesView* pView = ViewOf(pChild))
            views.push_back(pView);
    ASSERT_EQ(views.size(), 2u);
    CProfileView* pProfile = OpenProfile();
    ASSERT_NE(pProfile, nullptr);

    struct PaintCounter : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            n += pEvent->type() == QEvent::Paint;
            return false;
        }
    };
    std::vector<std::unique_ptr<PaintCounter>> counters;
    for (CSplinesView* pView : views) {
        counters.push_back(std::make_unique<PaintCounter>());
        WidgetOf(pView)->installEventFilter(counters.back().get());
    }
    auto settle = [&] {
        QTest::qWait(100);
        for (auto& c : counters)
            c->n = 0;
    };
    settle();
    HoverSample(pProfile, 17);
    QTest::qWait(100);
    for (std::size_t i = 0; i < counters.size(); i++)
        EXPECT_GT(counters[i]->n, 0) << "window " << i;

    settle();
    HoverSample(pProfile, 17);
    QTest::qWait(100);
    for (std::size_t i = 0; i < counters.size(); i++)
        EXPECT_EQ(counters[i]->n, 0) << "window " << i;
}

// File > Print draws the graphs, shade and all, seven inches by five at the device's resolution.
TEST_F(ProfileWindowTest, PrintsTheGraphs)
{
    SetTrack(Ramps());
    vantrel::analysis::ProfileLimits limits;
    limits.maxSlope = 10;
    CEditorSettings::Get().SetLimits(limits);
    CProfileView* pView = OpenProfile();
    ASSERT_NE(pView, nullptr);
    CQtMemoryDC dc;
    const int w = 7 * 96, h = 5 * 96;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, w, h));
    dc.SelectObject(&bitmap);
    CPrintInfo info;
    pView->OnPrint(&dc, &info);
    int shaded = 0, white = 0;
    for (int i = 0; i < w * h; i++) {
        const QRgb p = bitmap.GetBits()[i] | 0xFF000000u;
        shaded += p == kProfilePastColor.rgb();
        white += p == qRgb(255, 255, 255);
    }
    EXPECT_GT(shaded, 1000);
    EXPECT_GT(white, w * h / 3);
    EXPECT_LT(white + shaded, w * h - 2000); // lines and text besides
}

// Printed to a PDF, the graphs are line art and text: no image, and their words extractable.
TEST_F(ProfileWindowTest, PrintsAsLineArt)
{
    QProcess probe;
    probe.start(QStringLiteral("pdfimages"), {QStringLiteral("-v")});
    if (!probe.waitForStarted())
        GTEST_SKIP() << "poppler-utils are not installed";
    probe.waitForFinished();
    SetTrack(Ramps());
    CProfileView* pView = OpenProfile();
    ASSERT_NE(pView, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("profile.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(AfxPrintView(pView, &printer, true));
    auto run = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(60000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    };
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << images.join(QLatin1Char('\n')).toStdString(); // the two heading lines
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("slope"), Qt::CaseInsensitive));
}

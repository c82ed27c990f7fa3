// The design speed in the editor: the problems past the force limits as `vantrel-cli check
// --speed` reports them, and View > Curvature Comb over the Front and Top pictures.

#include <QProcess>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

#include "app_fixture.h"
#include "crafted_tracks.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

class ForcesTest : public AppTest {
protected:
    void TearDown() override
    {
        CEditorSettings::Get().SetDesignSpeed(std::nullopt);
        CEditorSettings::Get().SetForceLimits({});
        CEditorSettings::Get().SetShowComb(false);
        AppTest::TearDown();
    }

    void StartShown(const std::string& path)
    {
        ASSERT_TRUE(Start({path.c_str()}));
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        m_pView = ActiveView();
        ASSERT_NE(m_pView, nullptr);
    }

    // What the window shows now, painted afresh.
    QImage Screen() const
    {
        QImage image = WidgetOf(m_pView)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCoreApplication::processEvents();
        return image;
    }

    static QString Pane(UINT nID)
    {
        CStatusBar& bar = Main()->m_wndStatusBar;
        for (int i = 0; i < bar.GetCount(); i++)
            if (bar.GetItemID(i) == nID)
                return AfxToQString(bar.GetPaneText(i));
        return "?";
    }

    CSplinesView* m_pView = nullptr;
};

// The words of each problem `vantrel-cli check` reports of the file with these options.
QStringList CheckWords(const std::string& path, const QStringList& options)
{
    QProcess cli;
    cli.start(QStringLiteral(VANTREL_CLI), QStringList{QStringLiteral("check"), Q(path)} + options);
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 1); // problems
    const QString prefix = Q(path) + ": ";
    QStringList words;
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split('\n'))
        if (line.startsWith(prefix))
            words << line.mid(prefix.size());
    words.removeLast(); // the figures
    return words;
}

// With a design speed and force limits, the editor's problem list (the marks, the panel and
// the status bar's count read it) is check's, word for word; without the speed the force
// problems go.
TEST_F(ForcesTest, TheEditorsListIsChecksAtTheSameSpeedAndLimits)
{
    const std::string path = crafted::Write(m_dir, "ramps.trk", crafted::Ramps());
    const QStringList expected = CheckWords(path, {"--speed", "90", "--units-per-metre", "1.5", "--max-side-g", "0.8",
                                                   "--min-vertical-g", "0.6", "--max-vertical-g", "1.9"});
    ASSERT_GE(expected.size(), 2);
    EXPECT_TRUE(expected.join("\n").contains("km/h")) << expected.join("\n").toStdString();

    StartShown(path);
    vantrel::analysis::ForceLimits limits;
    limits.maxSideways = 0.8;
    limits.minVertical = 0.6;
    limits.maxVertical = 1.9;
    CEditorSettings::Get().SetForceLimits(limits);
    CEditorSettings::Get().SetDesignSpeed(vantrel::analysis::DesignSpeed{90, 1.5});
    Screen();
    auto shown = [&] {
        QStringList words;
        for (const ShownProblem& p : m_pView->GetProblems()->Latest())
            words << Q(p.problem.words);
        return words;
    };
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), QString("%1 problems").arg(expected.size()));

    CEditorSettings::Get().SetDesignSpeed(std::nullopt);
    Screen();
    EXPECT_TRUE(shown().isEmpty()) << shown().join("\n").toStdString();
}

// Off at first and remembered; in the Top view of a circle the comb's pixels are the only
// ones that change, and they lie on its teeth and the line through their tips.
TEST_F(ForcesTest, TheCombDrawsOverThePictureOnlyWhereItsLinesGo)
{
    const std::string path = crafted::Write(m_dir, "circle.trk", crafted::FlatCircle());
    StartShown(path);
    QAction* pItem = Item("&View", "Curvature &Comb");
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->statusTip(), "Show or hide the curvature comb in the Front and Top views");
    EXPECT_FALSE(pItem->isChecked());
    Choose("&View", "Top view");
    const QImage plain = Screen();

    Choose("&View", "Curvature &Comb");
    EXPECT_TRUE(CEditorSettings::Get().ShowComb());
    const QImage combed = Screen();
    const double scale = m_pView->CombScale(40);
    EXPECT_NEAR(scale, 40 * 100, 40 * 100 * 0.03); // the longest tooth 40 px at a radius of 100
    const auto teeth = m_pView->CombTeeth(m_pView->ScreenCombMapping(), scale, 40);
    ASSERT_FALSE(teeth.empty());
    auto near = [&](double x, double y) {
        auto onSegment = [&](double x0, double y0, double x1, double y1) {
            const double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / l2, 0.0, 1.0) : 0.0;
            return std::hypot(x - x0 - t * dx, y - y0 - t * dy) <= 1.5;
        };
        for (size_t i = 0; i < teeth.size(); i++) {
            const auto& t = teeth[i];
            const auto& next = teeth[(i + 1) % teeth.size()];
            if (onSegment(t.x0, t.y0, t.x1, t.y1) || onSegment(t.x1, t.y1, next.x1, next.y1))
                return true;
        }
        return false;
    };
    int changed = 0, astray = 0;
    QPoint firstAstray;
    for (int y = 0; y < plain.height(); y++)
        for (int x = 0; x < plain.width(); x++)
            if (plain.pixel(x, y) != combed.pixel(x, y)) {
                changed++;
                if (!near(x, y) && astray++ == 0)
                    firstAstray = QPoint(x, y);
            }
    EXPECT_GT(changed, 500);
    EXPECT_EQ(astray, 0) << "first at " << firstAstray.x() << "," << firstAstray.y();

    Stop();
    ASSERT_TRUE(Start({path.c_str()}));
    EXPECT_TRUE(Item("&View", "Curvature &Comb")->isChecked());
    Choose("&View", "Curvature &Comb");
    EXPECT_FALSE(CEditorSettings::Get().ShowComb());
}

} // namespace

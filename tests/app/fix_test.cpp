// Fix in the Problems panel through real Qt events: the chosen problem's fix shown in the
// views with the moved handles ringed, kept as one step of the history (the check then
// clean, Undo back bit for bit) or dropped with nothing changed; and where none is found,
// a message and nothing changed.

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cstring>

#include "app_fixture.h"
#include "crafted_tracks.h"
#include "fix.h"
#include "modal.h"

namespace {

const QRgb kProposalColor = qRgb(0, 160, 90);

bool Same(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

// The flat circle with points 0 and 1 a unit below the floor.
std::array<crafted::Point, 24> CircleDippingOut()
{
    auto points = crafted::Circle();
    points[0].y = points[1].y = -1;
    return points;
}

class FixTest : public AppTest {
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        RecentFileSettings().clear(); // the panel's switch goes back to its default
        RecentFileSettings().sync();
    }

    void Open(const std::array<crafted::Point, 24>& points)
    {
        const std::string path = crafted::Write(m_dir, "track.trk", points);
        ASSERT_TRUE(Start({path.c_str()}));
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        m_pView = ActiveView();
        m_pDoc = m_pView->GetDocument();
        Choose("&View", "Problems &List");
        Screen();
        m_before = m_pDoc->GetPoints();
        ASSERT_GT(List()->count(), 0);
    }

    static QListWidget* List() { return Window()->findChild<QListWidget*>(QStringLiteral("problemsList")); }
    static QAction* FixAction() { return Window()->findChild<QAction*>(QStringLiteral("problemsFix")); }
    static QToolButton* FixButton() { return Window()->findChild<QToolButton*>(QStringLiteral("problemsFixButton")); }
    QImage Screen() const
    {
        QImage image = WidgetOf(m_pView)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCoreApplication::processEvents();
        return image;
    }
    int ProposalPixels() const
    {
        const QImage image = Screen();
        int n = 0;
        for (int y = 0; y < image.height(); y++)
            for (int x = 0; x < image.width(); x++)
                n += (image.pixel(x, y) & 0xFFFFFFu) == (kProposalColor & 0xFFFFFFu);
        return n;
    }
    int Steps() const { return m_pDoc->GetUndoHistory().GetCount(); }
    // The problems the command-line check finds in the track as it stands.
    std::size_t Problems() const { return vantrel::analysis::AnalysePoints(m_pDoc->GetPoints(), {}).problems.size(); }
    void ChooseFirst()
    {
        List()->setCurrentRow(0);
        QCoreApplication::processEvents(); // Fix follows the choice
    }

    // Answers the fix's dialog once it shows: what it says, what the views show meanwhile.
    void Answer(bool bOk)
    {
        WhenModalReady([](QDialog* p) { return p->objectName() == "fixDialog"; },
                       [this, bOk](QDialog* p) {
                           m_words = p->findChild<QLabel*>(QStringLiteral("fixWords"))->text();
                           m_proposal = CTrackState::Of(*m_pDoc).GetProposal();
                           m_shownChanged = !Same(m_pDoc->GetPoints(), m_before);
                           m_rings = ProposalPixels();
                           auto* pBox = p->findChild<QDialogButtonBox*>();
                           pBox->button(bOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
                       });
    }

    CSplinesView* m_pView = nullptr;
    CVantrelDoc* m_pDoc = nullptr;
    CTrackPoints m_before{};
    QString m_words;
    std::vector<int> m_proposal;
    bool m_shownChanged = false;
    int m_rings = 0;
};

// The crossing 14 apart: the upper stretch's points 14 to 17 go up by 2, to 16 apart.
TEST_F(FixTest, OkKeepsTheFixAsOneStepTheCheckIsThenCleanAndUndoPutsEveryBitBack)
{
    Open(crafted::FigureEight(20, 14));
    EXPECT_FALSE(FixAction()->isEnabled());
    ChooseFirst();
    ASSERT_TRUE(FixAction()->isEnabled());

    Answer(true);
    QTest::mouseClick(FixButton(), Qt::LeftButton);
    EXPECT_TRUE(m_words.endsWith(": lifts points 14, 15, 16 and 17 by 2 units")) << m_words.toStdString();
    EXPECT_EQ(m_proposal, (std::vector<int>{14, 15, 16, 17}));
    EXPECT_TRUE(m_shownChanged);
    EXPECT_GT(m_rings, 40);

    Screen();
    EXPECT_EQ(Problems(), 0u);
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(ProposalPixels(), 0);
    const CTrackPoints fixed = m_pDoc->GetPoints();
    for (int i = 0; i < 24; i++) {
        const float lift = i >= 14 && i <= 17 ? 2.0f : 0.0f;
        EXPECT_EQ(fixed[static_cast<size_t>(i)].y, m_before[static_cast<size_t>(i)].y + lift) << i;
        EXPECT_EQ(fixed[static_cast<size_t>(i)].x, m_before[static_cast<size_t>(i)].x) << i;
    }
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_TRUE(Same(m_pDoc->GetPoints(), m_before));
    Screen();
    EXPECT_EQ(List()->count(), 1);
}

// Cancel from the row's shortcut menu: the views showed the fix, and everything is back.
TEST_F(FixTest, CancelPutsEveryPointBackAndRecordsNothing)
{
    Open(crafted::FigureEight(20, 14));
    ChooseFirst();
    Answer(false);
    QTimer::singleShot(50, [] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(pMenu, nullptr);
        ASSERT_EQ(pMenu->actions().size(), 1);
        EXPECT_EQ(pMenu->actions()[0]->text(), "&Fix");
        EXPECT_TRUE(pMenu->actions()[0]->isEnabled());
        pMenu->setActiveAction(pMenu->actions()[0]);
        QTest::keyClick(pMenu, Qt::Key_Return);
    });
    const QRect row = List()->visualItemRect(List()->item(0));
    emit List()->customContextMenuRequested(row.center());
    EXPECT_TRUE(m_shownChanged);
    EXPECT_GT(m_rings, 40);
    Screen();
    EXPECT_TRUE(Same(m_pDoc->GetPoints(), m_before));
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(ProposalPixels(), 0);
    EXPECT_EQ(List()->count(), 1);
}

// Enter on the row of a point below the floor: it comes inside with its handle.
TEST_F(FixTest, EnterOnARowFixesAPointOutsideTheVolume)
{
    Open(CircleDippingOut());
    ChooseFirst();
    Answer(true);
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_TRUE(m_words.endsWith(": moves points 0 and 1 inside the volume")) << m_words.toStdString();
    EXPECT_EQ(m_proposal, (std::vector<int>{0, 1}));
    Screen();
    EXPECT_EQ(Problems(), 0u);
    EXPECT_EQ(Steps(), 1);
    EXPECT_GE(m_pDoc->GetPoints()[0].y, 0.0f);
    EXPECT_GE(m_pDoc->GetPoints()[1].y, 0.0f);
}

// Every point in one place: no small move mends twelve empty segments.
TEST_F(FixTest, WhereNoFixIsFoundAMessageSaysSoAndNothingChanges)
{
    std::array<crafted::Point, 24> same{};
    same.fill({200, 50, 200});
    Open(same);
    ChooseFirst();
    const QString row = List()->item(0)->text();
    QTest::mouseClick(FixButton(), Qt::LeftButton);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(AfxToQString(m_messages.m_entries[0].text),
              "No fix of a few points found for \"" + row + "\": nothing was changed.");
    EXPECT_TRUE(Same(m_pDoc->GetPoints(), m_before));
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
}

} // namespace

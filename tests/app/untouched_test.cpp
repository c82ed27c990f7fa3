// Nothing changes a track but an edit: opening it, restoring the last run's view options,
// switching views, zooming and resizing leave every point bit for bit and the track
// unmodified, and Save then writes the points `vantrel-cli rebuild` writes.

#include <QFile>

#include <cstring>

#include "app_fixture.h"
#include "cli_reference.h"

namespace {

QByteArray PointBlock(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.read(144) : QByteArray();
}

CTrackPoints OpenedPoints(const std::string& path)
{
    CVantrelDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
    return doc.GetPoints();
}

bool SameBits(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

struct UntouchedCase {
    const char* name;
    int nSavedView; // the last run's newest view, -1 for a first start
};

class Untouched : public AppTest, public ::testing::WithParamInterface<UntouchedCase> {};

INSTANTIATE_TEST_SUITE_P(Starts, Untouched,
                         ::testing::Values(UntouchedCase{"FirstStart", -1}, UntouchedCase{"SavedFront", 0},
                                           UntouchedCase{"SavedTop", 1}, UntouchedCase{"Saved3D", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Untouched, OpeningViewingAndSavingKeepThePoints)
{
    const std::string path = m_dir / "fractions";
    WriteCircleTrack(path); // points at thirtieths of a unit, none whole
    const std::string reference = m_dir / "reference";
    ASSERT_EQ(RunCli({"rebuild", QString::fromStdString(path), QString::fromStdString(reference)}), 0);
    const CTrackPoints opened = OpenedPoints(path);
    if (GetParam().nSavedView >= 0) {
        RecentFileSettings().setValue("Newest View/View", GetParam().nSavedView);
        RecentFileSettings().setValue("Newest View/Isotropic", 0);
        RecentFileSettings().sync();
    }

    ASSERT_TRUE(Start({CString(path.c_str())}));
    CSplinesView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CVantrelDoc* pDoc = pView->GetDocument();
    EXPECT_TRUE(SameBits(pDoc->GetPoints(), opened));
    EXPECT_EQ(pView->n_mView, std::max(0, GetParam().nSavedView));

    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    for (const char* item : {"Top view", "Front View", "3D view", "Top view"}) {
        Choose("&View", item);
        QCoreApplication::processEvents();
        EXPECT_TRUE(SameBits(pDoc->GetPoints(), opened)) << item;
    }
    QTest::keyClick(Window(), Qt::Key_Equal, Qt::ControlModifier);
    Choose("&View", "Front View");
    QTest::keyClick(Window(), Qt::Key_Equal, Qt::ControlModifier);
    Children()[0]->GetWidget()->resize(333, 251);
    QTest::qWait(50);
    EXPECT_TRUE(SameBits(pDoc->GetPoints(), opened));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_FALSE(pDoc->GetUndoHistory().CanUndo());

    Choose("&File", "&Save\tCtrl+S");
    EXPECT_EQ(PointBlock(path), PointBlock(reference));
    EXPECT_TRUE(SameBits(pDoc->GetPoints(), opened));
}

} // namespace

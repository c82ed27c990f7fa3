// File > Import Outline...: the dialog, the new untitled track on the outline, the outline
// over its views until the first edit, and a file that gives no outline.

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

#include "ImportOutlineDlg.h"
#include "app_fixture.h"
#include "modal.h"

namespace {

// The outline's colour over the views.
constexpr QRgb kOutline = qRgb(0, 150, 230);

class ImportOutlineTest : public AppTest {
protected:
    static int OutlinePixels(CSplinesView* pView)
    {
        const QImage image = WidgetOf(pView)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCoreApplication::processEvents();
        int n = 0;
        for (int y = 0; y < image.height(); y++)
            for (int x = 0; x < image.width(); x++)
                n += (image.pixel(x, y) & 0xFFFFFF) == (kOutline & 0xFFFFFF);
        return n;
    }

    std::string WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = m_dir / name;
        std::ofstream(path) << text;
        return path;
    }

    // Fills the dialog as a user would and presses OK.
    void ImportThroughMenu(const std::string& path, double flatHeight)
    {
        bool seen = false;
        WhenModalReady([](QDialog* p) { return p->objectName() == "importOutlineDialog" && p->isVisible(); },
                       [&](QDialog* p) {
                           seen = true;
                           QPushButton* pOk = p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
                           EXPECT_FALSE(pOk->isEnabled()); // no file yet
                           p->findChild<QLineEdit*>("outlineFile")->setText(QString::fromStdString(path));
                           p->findChild<QRadioButton*>("heightFlat")->setChecked(true);
                           p->findChild<QDoubleSpinBox*>("flatHeight")->setValue(flatHeight);
                           pOk->click();
                       });
        Choose("&File", "&Import Outline...");
        EXPECT_TRUE(seen);
    }
};

const char* const kRoundedRectangle =
    "<svg xmlns=\"http://www.w3.org/2000/svg\"><g transform=\"rotate(-10 300 200)\">"
    "<rect x=\"40\" y=\"40\" width=\"480\" height=\"300\" rx=\"60\"/></g></svg>";

} // namespace

TEST_F(ImportOutlineTest, NewUntitledTrackOnTheOutlineShownUntilTheFirstEdit)
{
    ASSERT_TRUE(Start());
    const size_t before = Children().size();
    ImportThroughMenu(WriteFile("circuit.svg", kRoundedRectangle), 70);

    ASSERT_EQ(Children().size(), before + 1);
    CSplinesView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CVantrelDoc* pDoc = pView->GetDocument();
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_FALSE(pDoc->GetUndoHistory().CanUndo());
    for (const VERTEX& v : pDoc->GetPoints())
        EXPECT_EQ(v.y, 70.0f);
    // The deviations are told, and small for a rounded rectangle.
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    const std::string report = m_messages.m_entries[0].text.str();
    EXPECT_NE(report.find("Largest deviation: 0."), std::string::npos) << report;
    EXPECT_NE(report.find("Mean deviation: "), std::string::npos) << report;

    // Over the Top view, the outline; switching views is no edit.
    pView->OnViewTopView();
    EXPECT_GT(OutlinePixels(pView), 200);
    pView->OnViewFrontView();
    pView->OnViewTopView();
    EXPECT_GT(OutlinePixels(pView), 200);

    // The first edit takes it away for good, Undo too.
    const VERTEX p0 = pDoc->GetPoints()[0];
    ASSERT_TRUE(pView->MovePoint(0, static_cast<int>(p0.x) + 5, static_cast<int>(p0.y), static_cast<int>(p0.z)));
    EXPECT_EQ(OutlinePixels(pView), 0);
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_EQ(OutlinePixels(pView), 0);
}

TEST_F(ImportOutlineTest, AFileWithoutOutlineSaysWhyAndMakesNoTrack)
{
    ASSERT_TRUE(Start());
    const size_t before = Children().size();
    ImportOutlineSettings settings;
    settings.path = WriteFile("open.svg", "<svg><path d=\"M0 0 L50 0 L50 50\"/></svg>");
    EXPECT_EQ(ImportOutline(settings), nullptr);
    EXPECT_EQ(Children().size(), before);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text.str(), "Cannot import the outline of open.svg: it holds no closed path.");

    // A GPX lap straight to the command's second half: heights from the file.
    std::string gpx = "<gpx><trk><trkseg>";
    for (int i = 0; i < 200; i++) {
        const double a = 2 * 3.14159265358979 * i / 200;
        gpx += "<trkpt lat=\"" + std::to_string(45 + 0.004 * std::sin(a)) + "\" lon=\"" +
               std::to_string(7 + 0.006 * std::cos(a)) + "\"><ele>" + std::to_string(300 + 30 * std::sin(a)) +
               "</ele></trkpt>";
    }
    settings.path = WriteFile("lap.gpx", gpx + "</trkseg></trk></gpx>");
    CDocument* pNew = ImportOutline(settings);
    ASSERT_NE(pNew, nullptr);
    float lo = 1e9f, hi = -1e9f;
    for (const VERTEX& v : dynamic_cast<CVantrelDoc*>(pNew)->GetPoints()) {
        lo = std::min(lo, v.y);
        hi = std::max(hi, v.y);
    }
    EXPECT_GT(hi - lo, 5.0f);
}

// View > Reference Image...: an image placed under a view through the dialog, kept beside
// the track and back with it, the track file untouched; a missing image said once; what the
// image reader refuses.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <fstream>

#include "ReferenceImageDlg.h"
#include "app_fixture.h"
#include "modal.h"
#include "trackstate.h"

namespace {

class ReferenceImageTest : public AppTest {
protected:
    std::string WritePicture(const std::string& name, int w, int h, const char* format = "PNG")
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
        const std::string path = m_dir / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }

    std::string WriteText(const std::string& name, const std::string& text)
    {
        const std::string path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    void Open(const std::string& path)
    {
        m_answers.push_back(QString::fromStdString(path));
        Choose("&File", "&Open...\tCtrl+O");
    }

    static CReferenceImages& References() { return CTrackState::Of(*ActiveView()->GetDocument()).GetReferences(); }

    // The dialog as a user fills it: the image, a scale of 2 units a pixel with the corner at
    // (50, 350), the opacity.
    static void PlaceThroughDialog(const std::string& image)
    {
        bool bSeen = false;
        WhenModalReady([](QDialog* p) { return p->objectName() == "referenceImageDialog" && p->isVisible(); },
                       [&](QDialog* p) {
                           bSeen = true;
                           auto* pFile = p->findChild<QLineEdit*>("referenceFile");
                           pFile->setText(QString::fromStdString(image));
                           emit pFile->editingFinished();
                           p->findChild<QRadioButton*>("byScale")->setChecked(true);
                           p->findChild<QDoubleSpinBox*>("unitsPerPixel")->setValue(2);
                           p->findChild<QDoubleSpinBox*>("originX")->setValue(50);
                           p->findChild<QDoubleSpinBox*>("originUp")->setValue(350);
                           p->findChild<QSpinBox*>("referenceOpacity")->setValue(60);
                           p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                       });
        Choose("&View", "&Reference Image...");
        EXPECT_TRUE(bSeen);
    }
};

// Placing, saving and reopening: the track's bytes are what a save without an image gives,
// the image comes back with the track, and hiding it is kept too.
TEST_F(ReferenceImageTest, KeptBesideTheTrackWhoseFileStaysAsItIs)
{
    const std::string track = m_dir / "oval.trk";
    WriteCircleTrack(track);
    const std::string picture = WritePicture("circuit.png", 120, 80);
    ASSERT_TRUE(Start());
    Open(track);
    // A save writes the samples of the last repaint: the first one comes before it.
    WidgetOf(ActiveView())->grab();
    Choose("&File", "&Save\tCtrl+S");
    const std::vector<unsigned char> bytes = TempDir::Read(track);
    EXPECT_FALSE(Item("&View", "S&how Reference Image")->isEnabled()) << "nothing to show yet";

    PlaceThroughDialog(picture);
    const CReferenceImage* pFront = References().ForView(CReferenceImages::front);
    ASSERT_NE(pFront->m_pBitmap, nullptr) << pFront->m_strError;
    EXPECT_EQ(pFront->m_pBitmap->GetSize(), CSize(120, 80));
    EXPECT_EQ(pFront->m_nOpacity, 60);
    const CReferencePlacement placement = pFront->m_placement;
    EXPECT_EQ(placement, *CReferencePlacement::FromScale(2, 50, 350));
    EXPECT_EQ(TempDir::Read(track), bytes) << "placing wrote the track";
    const std::vector<unsigned char> kept = TempDir::Read(track + ".reference");
    EXPECT_NE(std::string(kept.begin(), kept.end()).find("image=circuit.png\n"), std::string::npos);

    WidgetOf(ActiveView())->grab();
    Choose("&File", "&Save\tCtrl+S");
    EXPECT_EQ(TempDir::Read(track), bytes);
    QAction* pShown = Item("&View", "S&how Reference Image");
    ASSERT_TRUE(pShown->isEnabled());
    EXPECT_TRUE(pShown->isChecked());
    Choose("&View", "S&how Reference Image");
    EXPECT_FALSE(References().m_bShown);
    Choose("&File", "&Close");

    m_messages.m_entries.clear();
    Open(track);
    EXPECT_TRUE(m_messages.m_entries.empty());
    const CReferenceImage* pBack = References().ForView(CReferenceImages::front);
    ASSERT_NE(pBack->m_pBitmap, nullptr);
    EXPECT_EQ(pBack->m_placement, placement);
    EXPECT_FALSE(References().m_bShown);
    EXPECT_FALSE(References().ForView(CReferenceImages::top)->IsSet());
    EXPECT_EQ(TempDir::Read(track), bytes);
}

TEST_F(ReferenceImageTest, AMissingImageIsSaidOnceAndTheTrackOpens)
{
    const std::string track = m_dir / "oval.trk";
    WriteCircleTrack(track);
    const std::string kept = "[reference]\n[top]\nimage=gone.png\nplacement=1 0 0 400\nopacity=50\n";
    WriteText("oval.trk.reference", kept);
    ASSERT_TRUE(Start());
    m_messages.m_entries.clear();
    Open(track);
    ASSERT_NE(ActiveView(), nullptr);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(ActiveView()->GetDocument()->GetPathName())), track);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    const std::string said = static_cast<LPCTSTR>(m_messages.m_entries[0].text);
    EXPECT_NE(said.find("Top view"), std::string::npos) << said;
    EXPECT_NE(said.find("gone.png"), std::string::npos) << said;
    EXPECT_NE(said.find("no such file"), std::string::npos) << said;

    // Another window of the track says nothing more, and the kept file stays as it was.
    Choose("&Window", "&New Window");
    Choose("&File", "&Save\tCtrl+S");
    int nSaid = 0;
    for (const auto& entry : m_messages.m_entries)
        nSaid += std::string(static_cast<LPCTSTR>(entry.text)).find("gone.png") != std::string::npos;
    EXPECT_EQ(nSaid, 1);
    const std::vector<unsigned char> after = TempDir::Read(track + ".reference");
    EXPECT_NE(std::string(after.begin(), after.end()).find("image=gone.png"), std::string::npos);
}

// An untitled track holds its image until its first save, which keeps it beside the file.
TEST_F(ReferenceImageTest, AnUntitledTrackKeepsItsImageUntilSaved)
{
    const std::string picture = WritePicture("map.jpg", 64, 48, "JPEG");
    ASSERT_TRUE(Start());
    Choose("&File", "&New\tCtrl+N");
    ReferenceImageSettings settings;
    settings.nView = CReferenceImages::top;
    settings.path = picture;
    std::string error;
    ASSERT_TRUE(ApplyReferenceImage(*ActiveView()->GetDocument(), settings, error)) << error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1) << "only the picture";

    const std::string track = m_dir / "new.trk";
    m_answers.push_back(QString::fromStdString(track));
    Choose("&File", "Save &As...");
    const std::vector<unsigned char> kept = TempDir::Read(track + ".reference");
    const std::string text(kept.begin(), kept.end());
    EXPECT_NE(text.find("[top]\nimage=map.jpg\n"), std::string::npos) << text;

    // Two places that are one: refused, and the track keeps what it had.
    settings.points[1] = settings.points[0];
    EXPECT_FALSE(ApplyReferenceImage(*ActiveView()->GetDocument(), settings, error));
    EXPECT_EQ(TempDir::Read(track + ".reference"), kept);
}

// The reader takes PNG, JPEG and SVG pictures of a sane size from their own file only.
TEST_F(ReferenceImageTest, TheReaderRefusesWhatIsNoPictureOfItsOwn)
{
    struct Case {
        const char* name;
        std::string path;
        const char* reason; // none: read
    };
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                            "<rect width='40' height='20' fill='#08f'/></svg>";
    const std::string linked = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                               "width='40' height='20'><image xlink:href='/etc/secret.png' width='40' height='20'/></svg>";
    const Case cases[] = {
        {"png", WritePicture("a.png", 30, 20), nullptr},
        {"jpeg", WritePicture("a.jpg", 30, 20, "JPEG"), nullptr},
        {"svg", WriteText("a.svg", svg), nullptr},
        {"missing", m_dir / "none.png", "no such file"},
        {"folder", m_dir.path().string(), "not a file"},
        {"text", WriteText("notes.png", "just words, not a picture\n"), "not a PNG, JPEG or SVG"},
        {"bmp", WritePicture("a.bmp", 30, 20, "BMP"), "not a PNG, JPEG or SVG"},
        {"too wide", WritePicture("wide.png", kMaxReferenceSide + 1, 2), "larger than"},
        {"linked svg", WriteText("linked.svg", linked), "refers to other files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmap bitmap;
        std::string error;
        const bool bRead = LoadReferenceImage(c.path, bitmap, error);
        EXPECT_EQ(bRead, c.reason == nullptr) << error;
        if (c.reason != nullptr) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
    // An SVG is drawn large enough to zoom into, in its own proportions.
    CBitmap bitmap;
    std::string error;
    ASSERT_TRUE(LoadReferenceImage(m_dir / "a.svg", bitmap, error));
    EXPECT_EQ(bitmap.GetSize(), CSize(2048, 1024));
    EXPECT_EQ(bitmap.GetPixel(1000, 500), RGB(0, 0x88, 0xFF));
}

} // namespace

// File Export: every format written from the menu and read back, the same files as vantrel-cli
// writes; the folder and format remembered; failures said once, with no file left behind.

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <tiny_gltf.h>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app_fixture.h"
#include "cli_reference.h"
#include "modal.h"
#include "vantrelExport.h"

namespace {

namespace ex = vantrel::exporting;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A file that cannot be opened reads as empty, the same as one with no bytes, so callers check for
// an empty result to catch an output that was not written.
QByteArray Slurp(const std::string& path)
{
    QFile file(Q(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

::testing::AssertionResult LoadGltf(const QByteArray& bytes, bool binary, tinygltf::Model& model)
{
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned>(bytes.size()))
               : loader.LoadASCIIFromString(&model, &err, &warn, bytes.constData(),
                                            static_cast<unsigned>(bytes.size()), "");
    // A load that succeeds with a warning fails too, and both texts go into the failure message.
    if (!ok || !warn.empty())
        return ::testing::AssertionFailure() << err << warn;
    return ::testing::AssertionSuccess();
}

// The bounding box of what is not white.
QRect Ink(const QImage& image)
{
    // The box starts as a null rectangle, and uniting a null rectangle with a pixel gives that
    // pixel. An all-white image therefore returns a rectangle whose isEmpty() is true.
    QRect box;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A PDF a reader can open: header, trailer, and a cross-reference table whose every entry
// points at the object it names.
::testing::AssertionResult ParsePdf(const QByteArray& pdf, QString& mediaBox)
{
    if (!pdf.startsWith("%PDF-1.") || !pdf.trimmed().endsWith("%%EOF"))
        return ::testing::AssertionFailure() << "no PDF header or trailer";
    // The last startxref counts: a PDF that was updated in place may hold several, and readers
    // start from the final one.
    const qsizetype nStart = pdf.lastIndexOf("startxref");
    if (nStart < 0)
        return ::testing::AssertionFailure() << "no startxref";
    // Skips the 9 letters of "startxref" and takes the next line as the table's byte offset. Text
    // that is no number becomes 0, where the file header stands, so the check for "xref" below
    // fails.
    const qsizetype nXref = pdf.mid(nStart + 9).trimmed().split('\n').first().trimmed().toLongLong();
    if (pdf.mid(nXref, 4) != "xref")
        return ::testing::AssertionFailure() << "startxref points at no table";
    const QList<QByteArray> lines = pdf.mid(nXref).split('\n');
    const QList<QByteArray> header = lines.value(1).trimmed().split(' ');
    const int nFirst = header.value(0).toInt();
    const int nCount = header.value(1).toInt();
    if (nCount < 3)
        return ::testing::AssertionFailure() << "too few objects";
    for (int i = 0; i < nCount; i++) {
        // An entry is offset, generation and a letter: "0000000015 00000 n" says the object starts
        // at byte 15. Entries with "f" are free and point at no object.
        const QList<QByteArray> entry = lines.value(2 + i).trimmed().split(' ');
        if (entry.value(2) != "n")
            continue;
        // With a first number of 0, entry 4 must point at the text "4 0 obj"; generation 0 is
        // expected throughout.
        const QByteArray object = QByteArray::number(nFirst + i) + " 0 obj";
        if (pdf.mid(entry.value(0).toLongLong(), object.size()) != object)
            return ::testing::AssertionFailure() << "entry " << nFirst + i << " points elsewhere";
    }
    // Latin-1 turns each byte into one character, so binary streams in the file cannot upset the
    // search. If nothing matches, mediaBox ends up empty while the result is still success; the
    // caller's count of four numbers catches that.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]")).match(QString::fromLatin1(pdf));
    mediaBox = match.captured(1).simplified();
    return ::testing::AssertionSuccess();
}

class ExportTest : public AppTest {
protected:
    // Call this before Export: it writes the track, opens it and waits until the window is
    // exposed. The SVG and PDF checks later measure the view in that window.
    void StartWithTrack()
    {
        m_track = m_dir / "loop.trk";
        WriteCircleTrack(m_track);
        ASSERT_TRUE(Start({m_track.c_str()}));
        Window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }

    // File Export with the file dialog answered by path, and a PNG's size dialog by size.
    void Export(const std::string& path, QSize size = QSize())
    {
        // The answer must be in place before the menu command is chosen, because the file dialog
        // asks for it while the command runs.
        m_answers = {Q(path)};
        // A default QSize is invalid, so no handler is set up for formats without a size dialog.
        // The handler has to be registered first, since Choose does not return while a modal
        // dialog is open.
        if (size.isValid())
            WhenModalReady([](QDialog* p) { return p->isVisible(); },
                           [size](QDialog* pDialog) {
                               EXPECT_EQ(pDialog->objectName(), "exportSizeDialog");
                               auto* pWidth = pDialog->findChild<QSpinBox*>("widthBox");
                               auto* pHeight = pDialog->findChild<QSpinBox*>("heightBox");
                               if (pWidth && pHeight) {
                                   pWidth->setValue(size.width());
                                   pHeight->setValue(size.height());
                               }
                               // Accepts even if the name or the boxes were wrong, so the dialog
                               // closes and the test fails on its expectations instead of hanging.
                               pDialog->accept();
                           });
        Choose("&File", "&Export...");
    }

    std::string m_track;
};

TEST_F(ExportTest, EveryFormatIsWrittenAsTheCommandLineToolWritesIt)
{
    StartWithTrack();
    // Must agree with the "321x123" given to the command line in the PNG branch.
    const QSize size(321, 123);
    const std::string ref = m_dir / "ref";
    for (const char* suffix : {"glb", "gltf", "obj", "png", "svg", "pdf"}) {
        SCOPED_TRACE(suffix);
        const std::string out = m_dir / (std::string("out.") + suffix);
        Export(out, std::string(suffix) == "png" ? size : QSize());
        EXPECT_TRUE(m_messages.m_entries.empty());
        const QByteArray bytes = Slurp(out);
        ASSERT_FALSE(bytes.isEmpty());
        const std::string mine = std::string(suffix);

        if (mine == "glb" || mine == "gltf" || mine == "obj") {
            const std::string refFile = ref + "." + mine;
            ASSERT_EQ(RunCli({"export", Q(m_track), Q(refFile)}), 0);
            const QByteArray expected = Slurp(refFile);
            // OBJ is compared byte for byte. The two glTF forms are parsed first, then compared by
            // their buffer bytes and their number of accessors.
            if (mine == "obj") {
                EXPECT_EQ(bytes, expected);
                continue;
            }
            tinygltf::Model model, refModel;
            ASSERT_TRUE(LoadGltf(bytes, mine == "glb", model));
            ASSERT_TRUE(LoadGltf(expected, mine == "glb", refModel));
            EXPECT_EQ(model.asset.generator, "vantrel " VANTREL_VERSION);
            ASSERT_EQ(model.buffers.size(), 1u);
            ASSERT_EQ(refModel.buffers.size(), 1u);
            EXPECT_GT(model.buffers[0].data.size(), 1000u);
            EXPECT_EQ(model.buffers[0].data, refModel.buffers[0].data);
            EXPECT_EQ(model.accessors.size(), refModel.accessors.size());
        } else if (mine == "png") {
            const std::string refFile = ref + ".png";
            ASSERT_EQ(RunCli({"render", Q(m_track), Q(refFile), "--size", "321x123"}), 0);
            QImage image;
            ASSERT_TRUE(image.loadFromData(bytes, "PNG"));
            EXPECT_EQ(image.size(), size);
            // Both pictures are brought to one pixel format, so the comparison is about colours
            // and not about how each file stores them.
            EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                      QImage(Q(refFile)).convertToFormat(QImage::Format_RGB32));
        } else if (mine == "svg") {
            QXmlStreamReader xml(bytes);
            int nShapes = 0;
            QString root;
            // atEnd() also turns true on a parse error, so malformed XML ends the loop and is
            // reported by hasError() below.
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement) {
                    if (root.isEmpty())
                        root = xml.name().toString();
                    nShapes += xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline");
                }
            EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
            EXPECT_EQ(root, "svg");
            EXPECT_GT(nShapes, 50);
            // Drawn, it covers what the window's picture covers.
            QSvgRenderer renderer(bytes);
            ASSERT_TRUE(renderer.isValid());
            CRect rc;
            ActiveView()->GetClientRect(&rc);
            QImage drawn(rc.Width(), rc.Height(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, and Ink counts everything that is not white, so
            // the fill has to come before the drawing.
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            renderer.render(&painter);
            painter.end();
            const std::string refFile = ref + "-view.png";
            ASSERT_EQ(RunCli({"render", Q(m_track), Q(refFile), "--size",
                              QStringLiteral("%1x%2").arg(rc.Width()).arg(rc.Height())}),
                      0);
            const QRect ink = Ink(drawn);
            const QRect refInk = Ink(QImage(Q(refFile)));
            // Two blank pictures would agree on their boxes, so the reference must show something.
            EXPECT_FALSE(refInk.isEmpty());
            // The tolerance is the sum of the x and y offsets: a corner off by (2, 1) passes, one
            // off by (2, 2) does not.
            EXPECT_LE((ink.topLeft() - refInk.topLeft()).manhattanLength(), 3);
            EXPECT_LE((ink.bottomRight() - refInk.bottomRight()).manhattanLength(), 3);
        } else {
            QString mediaBox;
            EXPECT_TRUE(ParsePdf(bytes, mediaBox));
            CRect rc;
            ActiveView()->GetClientRect(&rc);
            // The window's size at 96 pixels to the inch, in whole points.
            const QStringList box = mediaBox.split(QLatin1Char(' '));
            ASSERT_EQ(box.size(), 4);
            // A point is 1/72 inch, hence the factor 72/96 = 0.75. A width of 801 pixels gives
            // 600.75 points; written as 601 it is 0.25 off, within the half point that rounding
            // can cost.
            EXPECT_NEAR(box[2].toDouble(), rc.Width() * 0.75, 0.5);
            EXPECT_NEAR(box[3].toDouble(), rc.Height() * 0.75, 0.5);
            // Line art, not a page of pixels.
            static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image"));
            EXPECT_FALSE(QString::fromLatin1(bytes).contains(image));
            // HasFailure covers the whole test so far, so a failure in an earlier format also
            // keeps the PDF.
            if (HasFailure())
                QFile::copy(Q(out), QStringLiteral("/tmp/vantrel-export-failed.pdf"));
        }
    }
    // Nothing but the outputs and the references: no temporary file stays behind.
    for (const std::string& name : m_dir.List())
        EXPECT_TRUE(name.rfind("out.", 0) == 0 || name.rfind("ref", 0) == 0 || name == "loop.trk") << name;
}

TEST_F(ExportTest, TheFolderAndTheFormatOfTheLastExportAreOfferedAgainEvenAfterARestart)
{
    StartWithTrack();
    Export(m_dir / "out.glb");
    EXPECT_TRUE(m_requests.back().fileName.endsWith("loop.glb")) << m_requests.back().fileName.toStdString();
    std::filesystem::create_directory(m_dir.path() / "meshes");
    Export(m_dir / "meshes/first.obj");
    ASSERT_EQ(m_requests.size(), 2u);

    Stop();
    ASSERT_TRUE(Start({m_track.c_str()}));
    // The request records what the dialog offered, not the answer given here. So the name expected
    // below joins the folder and suffix of first.obj with the track's own base name, not "second".
    Export(m_dir / "meshes/second.obj");
    ASSERT_EQ(m_requests.size(), 3u);
    const CFileDialogRequest& request = m_requests.back();
    EXPECT_FALSE(request.bOpenFileDialog);
    EXPECT_EQ(request.fileName, Q(m_dir / "meshes/loop.obj"));
    EXPECT_EQ(request.selectedFilter, "Wavefront OBJ (*.obj)");
    EXPECT_EQ(request.nameFilters.size(), 6);
    EXPECT_TRUE(m_messages.m_entries.empty());
}

TEST_F(ExportTest, AFailureSaysWhyOnceAndLeavesNoFile)
{
    StartWithTrack();
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", m_dir / "missing/out.glb", "missing"},
        {"unknown format", m_dir / "out.txt", ".glb, .gltf, .obj, .png, .svg or .pdf"},
        {"a folder in the way", m_dir.path().string(), ""},
    };
    // The listing is taken once, before the first failure, so a file left by one case would also
    // show up in the cases after it.
    const std::vector<std::string> before = m_dir.List();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up across exports; clearing them makes the count of one below apply to
        // this case alone.
        m_messages.m_entries.clear();
        Export(c.path);
        ASSERT_EQ(m_messages.m_entries.size(), 1u);
        const std::string text = m_messages.m_entries[0].text.str();
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(text.rfind("Cannot export \"" + c.path + "\": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(m_dir.List(), before);
    }

    // A track with no body writes no mesh, but its picture.
    CVantrelDoc* pDoc = ActiveView()->GetDocument();
    pDoc->SetPoints(CTrackPoints{});
    m_messages.m_entries.clear();
    Export(m_dir / "flat.obj");
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_NE(m_messages.m_entries[0].text.str().find("no body"), std::string::npos);
    Export(m_dir / "flat.pdf");
    // The messages were not cleared after the OBJ attempt, so a count still at one means the PDF
    // export added none.
    EXPECT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_FALSE(Slurp(m_dir / "flat.pdf").isEmpty());
}

// Root may write anywhere: what a user meets runs in a child that gives root up.
constexpr uid_t kNobody = 65534;

TEST(ExportWriteTest, AReadOnlyFolderOrAFullDiskLeavesNoPartialFile)
{
    TempDir dir;
    const std::string folder = dir / "out";
    std::filesystem::create_directory(folder);
    // Root can hand the folder to the user the child will become. An ordinary user may not give
    // files away, so there the call must fail, and the folder stays with the user who runs the
    // test.
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), ::geteuid() == 0 ? 0 : -1);
    // Far more than the 4096 bytes allowed in the second case, so that write breaks off after the
    // file could be created.
    const QByteArray bytes(100000, 'x');
    struct Case {
        const char* name;
        mode_t mode;
        rlim_t limit; // of a file's size
    };
    for (const Case& c : {Case{"read-only folder", 0555, RLIM_INFINITY}, Case{"full disk", 0755, 4096}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The group goes first: once the user ID is given up, the process no longer has the
            // right to change its group. Doing this in a child leaves the parent's rights as they
            // were.
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                _exit(90);
            // Writing past the size limit raises SIGXFSZ, which kills the process by default.
            // Ignored, it lets the write return an error that WriteExport can report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(91);
            CString reason;
            const BOOL bOk = ex::WriteExport(Q(folder + "/track.glb"), bytes, reason);
            // _exit skips exit handlers and destructors, so the child does not clean up the
            // TempDir it shares with the parent. Status 0 means the write failed with a reason, 1
            // that it did not, and 90 or 91 that the set-up failed.
            _exit(!bOk && !reason.IsEmpty() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An exit status has meaning only if the child ended by itself; one killed by a signal
        // fails here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
}

} // namespace

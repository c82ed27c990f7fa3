// Edit Copy and Paste: the track on the clipboard in its three forms, and back into another
// window as one step of its history.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <limits>

#include "app_fixture.h"
#include "cli_reference.h"
#include "trackformat.h"
#include "vantrelClipboard.h"

namespace {

namespace clip = vantrel::clipboard;

// Compares bytes rather than float values, so -0 and 0 count as different. sizeof a is the size of
// the whole array, as a reference yields the size of the object it names.
bool Same(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

// Points that no track file's words hold: only an exact copy gives them back.
CTrackPoints OddPoints()
{
    // The values depend on i alone, so a test can call this again for its expected points instead
    // of keeping a copy.
    CTrackPoints points{};
    for (int i = 0; i < 24; i++)
        points[static_cast<std::size_t>(i)] = VERTEX{200.0f + 130.0f * static_cast<float>(std::cos(i * 0.2618)) + 1e-3f / 3,
                                                     -7.0f / 3 * static_cast<float>(i) + 150.1f,
                                                     123.456789f + 0.1f * static_cast<float>(i)};
    return points;
}

// Puts no line end after the last line; a case that wants one adds it itself.
QString Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

// Returns the list rather than joined text, so that a case can append a differing line: 23 good
// lines and << "1 2" give 24 lines whose last one is bad.
QStringList Repeat(const QString& line, int n)
{
    QStringList lines;
    for (int i = 0; i < n; i++)
        lines << line;
    return lines;
}

void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void SetClipboardTrack(const QByteArray& bytes)
{
    // Has no parent and is not deleted here: setMimeData hands it over to the clipboard.
    auto* pData = new QMimeData;
    pData->setData(clip::kTrackMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(pData);
}

class ClipboardTest : public AppTest {
protected:
    // Two track files, each in its window, the second one active.
    void StartWithTwo()
    {
        m_first = m_dir / "first.trk";
        m_second = m_dir / "second.trk";
        WriteCircleTrack(m_first);
        {
            // Takes the message that the save reports, so that m_messages holds just what the
            // program says during the test itself.
            CMessageRecorder quiet;
            CVantrelDoc doc;
            fixtures::MakeTypicalTrack(doc);
            ASSERT_TRUE(doc.OnSaveDocument(m_second.c_str()));
        }
        // The files open in the order given, so Children()[0] is first.trk and Children()[1] is
        // second.trk.
        ASSERT_TRUE(Start({m_first.c_str(), m_second.c_str()}));
        Window()->show();
        Window()->activateWindow();
        // Shortcuts reach the program only while its window is active, so the tests' key clicks
        // depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        ASSERT_EQ(Children().size(), 2u);
    }

    // Whether Paste is enabled, asked of the toolbar button and the menu item together; the test
    // fails if they disagree. The button is refreshed by UpdateCmdUI, the item by the aboutToShow
    // that Item() emits.
    static bool PasteOffered()
    {
        Main()->UpdateCmdUI();
        const bool bButton = Button(ID_EDIT_PASTE)->isEnabled();
        const bool bItem = Item("&Edit", "&Paste\tCtrl+V")->isEnabled();
        EXPECT_EQ(bButton, bItem);
        return bButton && bItem;
    }

    std::string m_first;
    std::string m_second;
};

TEST_F(ClipboardTest, CopyThenPasteBetweenWindowsGivesTheExactPointsAsOneUndoStepInEveryView)
{
    StartWithTwo();
    CSplinesView* pSource = ViewOf(Children()[0]);
    CSplinesView* pTarget = ViewOf(Children()[1]);
    CVantrelDoc* pTargetDoc = pTarget->GetDocument();
    // The source holds points that no file could, as after a paste of text.
    pSource->GetDocument()->SetPoints(OddPoints());
    // A copy, not a reference, as the paste below changes the document's points.
    const CTrackPoints original = pTargetDoc->GetPoints();

    Main()->UpdateCmdUI();
    EXPECT_TRUE(Button(ID_EDIT_COPY)->isEnabled());
    EXPECT_FALSE(Button(ID_EDIT_CUT)->isEnabled());
    // SetUp emptied the clipboard, so there is nothing to paste until the copy below.
    EXPECT_FALSE(PasteOffered());

    Choose("&Window", "&1 first.trk");
    // The shortcut acts on the active view, so the source has to be in front before Ctrl+C.
    ASSERT_EQ(ActiveView(), pSource);
    QTest::keyClick(Window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(PasteOffered());

    // Into the other track, which has a second window.
    Choose("&Window", "&2 second.trk");
    Choose("&Window", "&New Window");
    // New Window leaves the new view active, so the paste goes in through the twin, and pTarget
    // shows whether the document's other view is told of it.
    CSplinesView* pTwin = ActiveView();
    ASSERT_NE(pTwin, pTarget);
    ASSERT_EQ(pTwin->GetDocument(), pTargetDoc);
    QTest::keyClick(Window(), Qt::Key_V, Qt::ControlModifier);

    EXPECT_TRUE(Same(pTargetDoc->GetPoints(), OddPoints()));
    EXPECT_TRUE(pTargetDoc->IsModified());
    // All 24 points change in a single history step.
    EXPECT_EQ(pTargetDoc->GetUndoHistory().GetCount(), 1);
    // A handle holds its coordinate cut to a whole number: y of point 5 is -7/3 * 5 + 150.1 =
    // 138.43, so m_nY is 138 in both views.
    for (CSplinesView* pView : {pTarget, pTwin})
        EXPECT_EQ(pView->m_pControlPoints[5]->m_nY, static_cast<int>(OddPoints()[5].y));
    EXPECT_TRUE(m_messages.m_entries.empty());

    // One undo takes the whole paste back, and the mark with it.
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_TRUE(Same(pTargetDoc->GetPoints(), original));
    EXPECT_FALSE(pTargetDoc->IsModified());
    EXPECT_EQ(pTarget->m_pControlPoints[5]->m_nY, static_cast<int>(original[5].y));
    Choose("&Edit", "&Redo\tCtrl+Y");
    EXPECT_TRUE(Same(pTargetDoc->GetPoints(), OddPoints()));

    // The source is untouched, and pasting the same points again is no edit.
    Choose("&Window", "&1 first.trk");
    // SetPoints set neither the modified mark nor a history step, so the count of 0 after the
    // paste below speaks for the paste alone.
    EXPECT_FALSE(pSource->GetDocument()->IsModified());
    Button(ID_EDIT_PASTE)->trigger();
    EXPECT_EQ(pSource->GetDocument()->GetUndoHistory().GetCount(), 0);
}

TEST_F(ClipboardTest, CopyOffersTheSavedBytesTheExactTextAndTheViewsPicture)
{
    StartWithTwo();
    CSplinesView* pView = ActiveView();
    CVantrelDoc* pDoc = pView->GetDocument();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pDoc->m_nSamples > 0; })); // painted once
    Button(ID_EDIT_COPY)->trigger();
    // The clipboard owns this data, and the pointer holds until the clipboard changes; nothing
    // below writes to it.
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);

    // A third file, so that m_second stays as it was opened for the rendering further down.
    const std::string saved = m_dir / "saved.trk";
    {
        CMessageRecorder quiet;
        ASSERT_TRUE(pDoc->OnSaveDocument(saved.c_str()));
    }
    const std::vector<unsigned char> file = TempDir::Read(saved);
    const QByteArray bytes = pData->data(clip::kTrackMimeType);
    // Checked before the comparison, so that two empty results cannot pass as equal.
    ASSERT_GT(bytes.size(), 144);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), file);

    const auto points = clip::ParsePointsText(pData->text());
    ASSERT_TRUE(points.has_value());
    EXPECT_TRUE(Same(*points, pDoc->GetPoints()));
    // The last point has a line end too. Lines() leaves that one out, and the parser takes both
    // forms.
    EXPECT_EQ(pData->text().count(QLatin1Char('\n')), 24);

    // The picture is the view's at the window's size, as vantrel-cli paints it.
    const QImage image = qvariant_cast<QImage>(pData->imageData());
    ASSERT_FALSE(image.isNull());
    // The client area gives the size for both pictures: the one expected from Copy and the one
    // asked of vantrel-cli.
    CRect rc;
    pView->GetClientRect(&rc);
    EXPECT_EQ(image.size(), QSize(rc.Width(), rc.Height()));
    const std::string rendered = m_dir / "rendered.png";
    ASSERT_EQ(RunCli({"render", QString::fromStdString(m_second), QString::fromStdString(rendered), "--size",
                      QStringLiteral("%1x%2").arg(rc.Width()).arg(rc.Height())}),
              0);
    // QImage compares formats as well as pixels, and the loaded PNG may have another format than
    // the clipboard's image, so both are brought to one first.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(rendered)).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ClipboardTest, TextOfPointsIsTakenExactlyAnythingElseLeavesPasteOff)
{
    StartWithTwo();
    CVantrelDoc* pDoc = ActiveView()->GetDocument();
    const CTrackPoints original = pDoc->GetPoints();
    // Nine significant digits, as used for these two in the table, are enough to bring a float
    // back exactly.
    const float fMax = std::numeric_limits<float>::max();
    const float fTiny = std::numeric_limits<float>::denorm_min();

    struct Case {
        const char* name;
        QString text;
        bool bTaken;
        // The lines of a taken case are all alike, so this one point stands for the first and the
        // last. Refused cases leave it zero and do not read it.
        VERTEX first; // of the points taken
    };
    // Range is judged in two stages. 3.4e38 still fits a float, so the text is taken and the value
    // clamped to the file's range; 1e39 is past the largest float, about 3.403e38, and the whole
    // text is refused. One bad line among 24 is enough to refuse all of them.
    const Case cases[] = {
        {"plain", Lines(Repeat("1.5 2 -3", 24)), true, {1.5f, 2, -3}},
        {"CRLF, tabs, signs, exponents, blank lines around", "\r\n" + Lines(Repeat("\t+1e2  -0.25\t3E-1\r", 24)) + "\n\n",
         true, {100, -0.25f, 0.3f}},
        // Beyond what a track file holds: clamped to its range where it enters.
        {"float extremes", Lines(Repeat(QString::number(fMax, 'g', 9) + " -0 " + QString::number(fTiny, 'g', 9), 24)),
         true, {trackfile::DecodeX(32767), -0.0f, fTiny}},
        {"beyond the file", Lines(Repeat("-40000 3.4e38 -3.4e38", 24)), true,
         {trackfile::DecodeX(-32768), trackfile::DecodeY(-32768), trackfile::DecodeZ(-32768)}},
        {"a sign on a sign", Lines(Repeat("1 2 3", 23) << "+-1 2 3"), false, {}},
        {"two plus signs", Lines(Repeat("1 2 3", 23) << "++1 2 3"), false, {}},
        {"23 lines", Lines(Repeat("1 2 3", 23)), false, {}},
        {"25 lines", Lines(Repeat("1 2 3", 25)), false, {}},
        {"two numbers on a line", Lines(Repeat("1 2 3", 23) << "1 2"), false, {}},
        {"four numbers on a line", Lines(Repeat("1 2 3", 23) << "1 2 3 4"), false, {}},
        {"a blank line inside", Lines(Repeat("1 2 3", 12) << "" << Repeat("1 2 3", 12)), false, {}},
        {"not a number", Lines(Repeat("1 2 3", 23) << "1 two 3"), false, {}},
        {"trailing garbage", Lines(Repeat("1 2 3", 23) << "1 2 3x"), false, {}},
        {"commas", Lines(Repeat("1,2,3", 24)), false, {}},
        {"nan", Lines(Repeat("1 2 3", 23) << "nan 2 3"), false, {}},
        {"infinity", Lines(Repeat("1 2 3", 23) << "1 inf 3"), false, {}},
        {"beyond a float", Lines(Repeat("1 2 3", 23) << "1 2 1e39"), false, {}},
        {"prose", "Hello, this is not a track.", false, {}},
        {"empty", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClipboardText(c.text);
        EXPECT_EQ(PasteOffered(), c.bTaken);
        // Pressed for refused texts too: the shortcut must do nothing while Paste is off.
        QTest::keyClick(Window(), Qt::Key_V, Qt::ControlModifier);
        const CTrackPoints now = pDoc->GetPoints();
        if (c.bTaken) {
            // Compared as bytes, so the case with -0 fails if the sign is lost.
            EXPECT_EQ(std::memcmp(&now[0], &c.first, sizeof c.first), 0);
            EXPECT_EQ(std::memcmp(&now[23], &c.first, sizeof c.first), 0);
            // Brings the original points back, so that each case starts from the same document.
            Choose("&Edit", "&Undo\tCtrl+Z");
        }
        EXPECT_TRUE(Same(pDoc->GetPoints(), original));
    }
    // Unusable text is passed over without a message box, unlike unusable track bytes, which the
    // user is told about.
    EXPECT_TRUE(m_messages.m_entries.empty());
}

// The toolbar's Paste follows the clipboard as soon as it changes, by the menu item's own
// update handler: no other event needed.
TEST_F(ClipboardTest, ThePasteButtonFollowsTheClipboardAtOnce)
{
    StartWithTwo();
    // Goes both ways twice, so that a button which merely stays on or off fails.
    for (const bool bTrack : {true, false, true, false}) {
        SCOPED_TRACE(bTrack);
        SetClipboardText(bTrack ? Lines(Repeat("1 2 3", 24)) : QStringLiteral("prose"));
        // Delivers the clipboard's change. PasteOffered() is not used here, because it calls
        // UpdateCmdUI itself and would hide a button that had not followed.
        QCoreApplication::processEvents();
        EXPECT_EQ(Button(ID_EDIT_PASTE)->isEnabled(), bTrack);
        EXPECT_EQ(Item("&Edit", "&Paste\tCtrl+V")->isEnabled(), bTrack);
    }
}

TEST_F(ClipboardTest, TrackBytesArePastedAsOpenReadsThemAndABadTrackIsRefusedAsOnOpen)
{
    StartWithTwo();
    CVantrelDoc* pDoc = ActiveView()->GetDocument();
    const CTrackPoints original = pDoc->GetPoints();

    // A track file's bytes alone: the points that opening the file gives.
    const std::vector<unsigned char> file = TempDir::Read(m_first);
    SetClipboardTrack(QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())));
    // Paste is offered because the track format is present; the bytes are not examined until the
    // paste.
    ASSERT_TRUE(PasteOffered());
    Choose("&Edit", "&Paste\tCtrl+V");
    CVantrelDoc opened;
    {
        CMessageRecorder quiet;
        ASSERT_TRUE(opened.OnOpenDocument(m_first.c_str()));
    }
    // Compared with an opened document rather than with CirclePoint, as saving may round the
    // points to what the file can hold.
    EXPECT_TRUE(Same(pDoc->GetPoints(), opened.GetPoints()));
    EXPECT_EQ(pDoc->GetUndoHistory().GetCount(), 1);
    // Leaves the document unmodified with its original points, which the checks after the refused
    // paste rely on.
    Choose("&Edit", "&Undo\tCtrl+Z");

    // Too short to be a track: the reason Open gives for such a file, and nothing changes.
    const std::string shortFile = m_dir / "short.trk";
    TempDir::Write(shortFile, std::vector<unsigned char>(100, 1));
    {
        CMessageRecorder quiet;
        ASSERT_FALSE(opened.OnOpenDocument(shortFile.c_str()));
    }
    // The reason is taken from Open instead of being spelled out here, so it must not be empty, or
    // the message compared below would prove nothing.
    ASSERT_FALSE(opened.GetLastErrorReason().IsEmpty());
    // The same 100 bytes as in the short file, so that Open and Paste judge equal input.
    SetClipboardTrack(QByteArray(100, '\x01'));
    ASSERT_TRUE(PasteOffered());
    Choose("&Edit", "&Paste\tCtrl+V");
    EXPECT_TRUE(Same(pDoc->GetPoints(), original));
    EXPECT_FALSE(pDoc->IsModified());
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text.str(), "Cannot paste the track: " + opened.GetLastErrorReason().str());

    // Where the bytes come with the text of their points, the exact text wins.
    auto* pData = new QMimeData;
    // The bytes are bad on purpose: had Paste read them, the points would stay as they were and a
    // second message would appear.
    pData->setData(clip::kTrackMimeType, QByteArray(100, '\x01'));
    pData->setText(clip::PointsText(OddPoints()));
    QGuiApplication::clipboard()->setMimeData(pData);
    Choose("&Edit", "&Paste\tCtrl+V");
    EXPECT_TRUE(Same(pDoc->GetPoints(), OddPoints()));
    EXPECT_EQ(m_messages.m_entries.size(), 1u);
}

// Needs neither window nor clipboard, so it calls the text functions directly without the AppTest
// fixture.
TEST(ClipboardTextTest, EveryFloatComesBackBitForBit)
{
    CTrackPoints points = OddPoints();
    // The ends of the float range, a sign on zero, and fractions without an exact binary form.
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal itself is already rounded to
    // 16777216.
    const float special[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), -0.0f,
                             0.1f, 1.0f / 3, 16777217.0f, -1e-30f};
    // The nine values go into y of points 0 to 8; the other coordinates keep their odd values and
    // are checked along with them.
    for (std::size_t i = 0; i < std::size(special); i++)
        points[i].y = special[i];
    const QString text = clip::PointsText(points);
    const auto back = clip::ParsePointsText(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    EXPECT_TRUE(Same(*back, points));
}

} // namespace

// The pictures of the resources in the 16 colours of the classic palette: the eight toolbar
// buttons of 16 x 15 pixels, and the two icons at 32 and 16 pixels.

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "resource.h"

namespace {

// Button images, in the toolbar's order. '.' is transparent.
const char* const kNewXpm[] = {
    "16 15 3 1",
    ". c None",
    "k c #000000",
    "w c #FFFFFF",
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwkwk....",
    "..kwwwwwwkkkk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
    "................",
};

// The first string is the XPM header: 16 wide, 15 high, 4 colours, 1 character per pixel. QImage
// gets a bare pointer and reads as many strings as this header promises, here 1 + 4 + 15, so a row
// or colour added or removed must be matched in it.
const char* const kOpenXpm[] = {
    "16 15 4 1",
    ". c None",
    "k c #000000",
    "o c #808000",
    "y c #FFFF00",
    "................",
    "................",
    "................",
    ".kkkk...........",
    "kyyyyk..........",
    "kyyyyykkkkkkk...",
    "kyyyyyyyyyyyk...",
    "kyyyykkkkkkkkkkk",
    "kyyykoooooooooko",
    "kyykoooooooooko.",
    "kykoooooooooko..",
    "kkoooooooooko...",
    "kkkkkkkkkkkk....",
    "................",
    "................",
};

// Each table declares its own letters, though they agree between tables: k is black, w white, s
// light grey. A letter used in a row has to be declared in the same table.
const char* const kSaveXpm[] = {
    "16 15 5 1",
    ". c None",
    "k c #000000",
    "s c #C0C0C0",
    "t c #008080",
    "w c #FFFFFF",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".ktkwwwwwwwwktk.",
    ".ktkwwwwwwwwkkk.",
    ".ktkwwwwwwwwktk.",
    ".ktkwwwwwwwwktk.",
    ".ktkkkkkkkkkktk.",
    ".kttttttttttttk.",
    ".kttkkkkkkkkttk.",
    ".kttkskkssskttk.",
    ".kttkskkssskttk.",
    ".kttkskkssskttk.",
    ".kttkskkssskttk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// The drawing is symmetric about column 7, counting from 0: the blades start at columns 4 and 10
// and meet there. A change on one side needs its mirror on the other.
const char* const kCutXpm[] = {
    "16 15 3 1",
    ". c None",
    "k c #000000",
    "n c #000080",
    "................",
    "....k.....k.....",
    "....k.....k.....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......kkk.......",
    ".......k........",
    "......nkn.......",
    "....nnn.nnn.....",
    "...n..n.n..n....",
    "...n..n.n..n....",
    "...n..n.n..n....",
    "....nn...nn.....",
};

// The pages are filled with w, a real white, not with '.', so they stay white on a toolbar of any
// colour and the front page hides the one behind it.
const char* const kCopyXpm[] = {
    "16 15 3 1",
    ". c None",
    "k c #000000",
    "w c #FFFFFF",
    "kkkkkk..........",
    "kwwwwkk.........",
    "kwkkwkwk........",
    "kwwwwkkkk.......",
    "kwkkkkwkkkkkk...",
    "kwwwwwkwwwwkkk..",
    "kwkkkkkwkkwkwk..",
    "kwwwwwkwwwwkkkk.",
    "kwkkkkkwkkkkkwk.",
    "kwwwwwkwwwwwwwk.",
    "kkkkkkkwkkkkkwk.",
    "......kwwwwwwwk.",
    "......kwkkkkkwk.",
    "......kwwwwwwwk.",
    "......kkkkkkkkk.",
};

// The outline reaches both column 0 and column 15, so this picture fills its cell in the strip, x
// 80 to 95, with no gap before the next one.
const char* const kPasteXpm[] = {
    "16 15 7 1",
    ". c None",
    "k c #000000",
    "m c #800000",
    "o c #808000",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "y c #FFFF00",
    ".....kkkk.......",
    ".kkkkyssykkkk...",
    "komkyskksykmk...",
    "komkkkkkkkkmk...",
    "kommmmmmmmmmk...",
    "kommmmkkkkkkkkk.",
    "kommmmkwwwwwwkwk",
    "kommmmkwkkkkwkkk",
    "kommmmkwwwwwwwwk",
    "kommmmkwkkkkkkwk",
    "kommmmkwwwwwwwwk",
    "kommmmkwkkkkkkwk",
    "kommmmkwwwwwwwwk",
    "kkkkkkkwwwwwwwwk",
    "......kkkkkkkkkk",
};

// g and l colour one pixel each. Dropping them means taking out their two colour lines and
// lowering the 7 to 5 together, or the reader would take the first pixel rows for colours.
const char* const kPrintXpm[] = {
    "16 15 7 1",
    ". c None",
    "d c #808080",
    "g c #008000",
    "k c #000000",
    "l c #00FF00",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "................",
    "....kkkkkkkkk...",
    "....kwwwwwwwk...",
    "...kwkkkkkwk....",
    "...kwwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".ksssssssssssk..",
    ".ksssssssssssk..",
    "kkkkkkkkkkkkkksk",
    "ksssssssssgldsk.",
    "kddddddddddddk..",
    "kkkkkkkkkkkkkk..",
    ".kwwwwwwwwwwk...",
    ".kkkkkkkkkkkk...",
    "................",
};

const char* const kAboutXpm[] = {
    "16 15 2 1",
    ". c None",
    "n c #000080",
    "................",
    ".....nnnnnn.....",
    "....nnn..nnn....",
    "...nnn....nnn...",
    "...nnn....nnn...",
    "..........nnn...",
    ".........nnn....",
    "........nnn.....",
    ".......nnn......",
    ".......nnn......",
    ".......nnn......",
    "................",
    ".......nnn......",
    ".......nnn......",
    "................",
};
// The position here is the cell in the strip that VantrelToolbarBitmap paints. It follows the
// button list in MakeResources with the separators left out: ID_FILE_PRINT is the ninth entry
// there but the seventh picture. A button added there needs its picture at the matching place
// here.
const char* const* const kButtonImages[] = {kNewXpm,  kOpenXpm,  kSaveXpm,  kCutXpm,
                                            kCopyXpm, kPasteXpm, kPrintXpm, kAboutXpm};

// The icons: a figure-eight track whose one stretch runs over the other, with two drag
// handles; the program's on green ground, the document's on a page.
const char* const kApp32Xpm[] = {
    "32 32 5 1",
    "d c #808080",
    "g c #008000",
    "k c #000000",
    "r c #FF0000",
    "y c #FFFF00",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggkkggggggggggggggkkggggggk",
    "kggggkkddkkggggggggggkkddkkggggk",
    "kgggkddddddkkggggggkkddddddkgggk",
    "kggkkdyyyyydkkggggkkdyyyyydkkggk",
    "kggkdyddddyydkkggkkdyyddddydkggk",
    "kggkdydkkkdyydkkkkdyydkkkdydkggk",
    "kgkddydkgkkdyydkkdyydkkgkdyddkgk",
    "kgkdkddkggkkdyykdyydkkggkddydkgk",
    "kgkrrrkggggkkdkddydkkggggkrrrkgk",
    "kgkrrrkgggggkkddydkkgggggkrrrkgk",
    "kgkrrrkgggggkkdyddkkgggggkrrrkgk",
    "kgkdydkggggkkdyddkdkkggggkkdkkgk",
    "kgkdyddkggkkdyydkyydkkggkddkdkgk",
    "kgkddydkgkkdyydkkdyydkkgkdyddkgk",
    "kggkdydkkkdyydkkkkdyydkkkdydkggk",
    "kggkdyddddyydkkggkkdyyddddydkggk",
    "kggkkdyyyyydkkggggkkdyyyyydkkggk",
    "kgggkddddddkkggggggkkddddddkgggk",
    "kggggkkddkkggggggggggkkddkkggggk",
    "kggggggkkggggggggggggggkkggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

// Drawn for its size, not the large one halved: the handles are 2 x 2 pixels instead of 3 x 3, and
// the yellow line is left out, so y is not declared.
const char* const kApp16Xpm[] = {
    "16 16 4 1",
    "d c #808080",
    "g c #008000",
    "k c #000000",
    "r c #FF0000",
    "kkkkkkkkkkkkkkkk",
    "kggggggggggggggk",
    "kggggggggggggggk",
    "kgggkggggggkgggk",
    "kgkkdkkggkkdkkgk",
    "kgkddddkkddddkgk",
    "kgkkkkdkddkkdkgk",
    "kgrrkkkkdkkkrrgk",
    "kgrrkkkdkkkkrrgk",
    "kgkdkkddkdkkkkgk",
    "kgkddddkkddddkgk",
    "kgkkdkkggkkdkkgk",
    "kgggkggggggkgggk",
    "kggggggggggggggk",
    "kggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
};

// Unlike the program's icon, this one has clear pixels: the page is 24 columns wide with 4 clear
// ones on either side. The folded corner is filled with s to set it off from the white page.
const char* const kDoc32Xpm[] = {
    "32 32 7 1",
    ". c None",
    "d c #808080",
    "k c #000000",
    "r c #FF0000",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "y c #FFFF00",
    "....kkkkkkkkkkkkkkkk............",
    "....kwwwwwwwwwwwwwwkk...........",
    "....kwwwwwwwwwwwwwwksk..........",
    "....kwwwwwwwwwwwwwwkssk.........",
    "....kwwwwwwwwwwwwwwksssk........",
    "....kwwwwwwwwwwwwwwkssssk.......",
    "....kwwwwwwwwwwwwwwksssssk......",
    "....kwwwwwwwwwwwwwwkssssssk.....",
    "....kwwwwwwwwwwwwwwkkkkkkkkk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwkkkkwwwwwwkkkkwwwwk....",
    "....kwwwkddddkkwwkkddddkwwwk....",
    "....kwwkddyyddkkkkddyyddkwwk....",
    "....kwwkdyddyydkkdyyddydkwwk....",
    "....kwkdkydkdyykdyydkdyydkwk....",
    "....kwkrrrkkkdkddydkkkrrrkwk....",
    "....kwkrrrkwkkddydkkwkrrrkwk....",
    "....kwkrrrkwkkdyddkkwkrrrkwk....",
    "....kwkdydkkkdyddkdkkkkdkkwk....",
    "....kwkdyydkdyydkyydkdykdkwk....",
    "....kwwkdyddyydkkdyyddydkwwk....",
    "....kwwkddyyddkkkkddyyddkwwk....",
    "....kwwwkddddkkwwkkddddkwwwk....",
    "....kwwwwkkkkwwwwwwkkkkwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
};

// Again 2 x 2 handles and no yellow; the page takes 12 of the 16 columns.
const char* const kDoc16Xpm[] = {
    "16 16 6 1",
    ". c None",
    "d c #808080",
    "k c #000000",
    "r c #FF0000",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwksk....",
    "..kwwwwwwkssk...",
    "..kwwwwwwkkkkk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwkkkkkkkkwk..",
    "..kwkkdkdddkwk..",
    "..kwrrkkdkrrwk..",
    "..kwrrkdkkrrwk..",
    "..kwkdddkdkkwk..",
    "..kwkkkkkkkkwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
};

// Takes the 32 pixel table first, then the 16 pixel one; both have the same type, so the compiler
// does not notice a swap.
QIcon IconOf(const char* const* xpmLarge, const char* const* xpmSmall)
{
    return AfxIconFromImages({QImage(xpmLarge), QImage(xpmSmall)});
}

} // namespace

// Paints the strip anew on each call. Its cells have to be the 16 x 15 that the toolbar in
// MakeResources states.
QImage VantrelToolbarBitmap()
{
    constexpr int nCount = static_cast<int>(std::size(kButtonImages));
    // Eight pictures give 128 x 15 pixels. The format has an alpha channel, which the clear pixels
    // need.
    QImage strip(16 * nCount, 15, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and drawing a clear pixel changes nothing under it, so
    // without the fill garbage would show through.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < nCount; i++)
        painter.drawImage(16 * i, 0, QImage(kButtonImages[i]));
    return strip;
}

QIcon VantrelAppIcon() { return IconOf(kApp32Xpm, kApp16Xpm); }

QIcon VantrelDocIcon() { return IconOf(kDoc32Xpm, kDoc16Xpm); }

// Offers more sizes than the XPM icons, which have just 16 and 32, so that larger uses need not
// stretch a small picture.
QIcon VantrelDesktopIcon()
{
    QIcon icon;
    // Each number listed needs a picture of that name in the Qt resources: 48 stands for
    // vantrel-48.png.
    for (int nSize : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/vantrel/icons/vantrel-%1.png").arg(nSize), QSize(nSize, nSize));
    return icon;
}

// Needs the frame's widget to exist. The application's icon is set as well because Qt gives it to
// windows that have none of their own.
void VantrelShowDesktopIcon(CFrameWnd* pMainFrame)
{
    const QIcon icon = VantrelDesktopIcon();
    pMainFrame->GetWidget()->setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

/*
 * Looks up resources by number in the installed set and builds icons from pixel images. The set is
 * held by pointer and not owned, so it must outlive every lookup. A number that is not found gives
 * an empty value or a null pointer, not an error. Command strings are translated whole and then
 * split at the newline into prompt and tip.
 */
#include "resources.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <string>

#include "translate.h"

namespace {

// Draws images at their own size, whatever size is asked for. It needs at least one image, because
// Choose starts from the first; AfxIconFromImages sees to that.
class CPixelIconEngine : public QIconEngine {
public:
    explicit CPixelIconEngine(std::vector<QImage> images) : m_images(std::move(images))
    {
        // Choose relies on this ascending order: the last image that fits is then the widest.
        std::sort(m_images.begin(), m_images.end(),
                  [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    }

    void paint(QPainter* pPainter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const QImage& image = Choose(rect.size());
        // A 16-pixel image in a 24-pixel rectangle starts 4 pixels in; one larger than the
        // rectangle gets a negative offset and sticks out evenly.
        pPainter->drawImage(rect.x() + (rect.width() - image.width()) / 2,
                            rect.y() + (rect.height() - image.height()) / 2, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's content is undefined, and the image may not cover all of it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return Choose(size).size(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const QImage& image : m_images)
            sizes << image.size();
        return sizes;
    }

    QIconEngine* clone() const override { return new CPixelIconEngine(m_images); }

private:
    // The largest image that fits, else the smallest there is.
    const QImage& Choose(const QSize& size) const
    {
        // With widths 16 and 32, a request for 24 picks 16; a request for 8 fits neither and keeps
        // this first one.
        const QImage* pChosen = &m_images.front();
        for (const QImage& image : m_images)
            if (image.width() <= size.width() && image.height() <= size.height())
                pChosen = &image;
        return *pChosen;
    }

    std::vector<QImage> m_images;
};

const CResourceSet g_emptySet;
const CResourceSet* g_pResources = nullptr;

} // namespace

void AfxSetResources(const CResourceSet* pResources) { g_pResources = pResources; }

const CResourceSet& AfxGetResources() { return g_pResources ? *g_pResources : g_emptySet; }

CString AfxLoadString(UINT nID)
{
    const auto& strings = AfxGetResources().strings;
    auto it = strings.find(nID);
    return it == strings.end() ? CString() : AfxTranslateResource(it->second);
}

CString AfxTranslateResource(const CString& text) { return AfxTranslate(kResourceContext, text); }

// Splitting "Open a file\nOpen" gives "Open a file" for field 0, "Open" for 1 and FALSE for 2. An
// empty field that exists still returns TRUE.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSub, char chSep)
{
    rString.Empty();
    if (lpszFullString == nullptr || iSub < 0)
        return FALSE;
    const std::string full(lpszFullString);
    std::size_t start = 0;
    for (int i = 0; i < iSub; i++) {
        std::size_t sep = full.find(chSep, start);
        if (sep == std::string::npos)
            return FALSE;
        start = sep + 1;
    }
    std::size_t end = full.find(chSep, start);
    rString = full.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return TRUE;
}

CString AfxGetCommandPrompt(UINT nID)
{
    CString prompt;
    AfxExtractSubString(prompt, AfxLoadString(nID), 0);
    return prompt;
}

// The result of the split can be ignored: a string without a second field leaves the tip empty.
CString AfxGetCommandTip(UINT nID)
{
    CString tip;
    AfxExtractSubString(tip, AfxLoadString(nID), 1);
    return tip;
}

QIcon AfxIconFromImages(const std::vector<QImage>& images)
{
    std::vector<QImage> valid;
    // A null image has size 0 x 0, so it would fit any request and could be chosen over a real
    // one.
    for (const QImage& image : images)
        if (!image.isNull())
            valid.push_back(image);
    return valid.empty() ? QIcon() : QIcon(new CPixelIconEngine(std::move(valid)));
}

// The pointer leads into the installed set, and the menu texts there are still untranslated.
const CMenuRes* AfxFindMenu(UINT nID)
{
    const auto& menus = AfxGetResources().menus;
    auto it = menus.find(nID);
    return it == menus.end() ? nullptr : &it->second;
}

QIcon AfxPixelArtIcon(const QImage& image)
{
    QIcon icon;
    if (image.isNull())
        return icon;
    icon.addPixmap(QPixmap::fromImage(image));
    QPixmap twice = QPixmap::fromImage(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Set before the pixmap is added, so that a 16 x 15 image doubled to 32 x 30 pixels still
    // counts as 16 x 15 on screen.
    twice.setDevicePixelRatio(2.0);
    icon.addPixmap(twice);
    return icon;
}

// The table holds functions, so the icon is made by a call at each lookup.
QIcon AfxLoadIcon(UINT nID)
{
    const auto& icons = AfxGetResources().icons;
    auto it = icons.find(nID);
    return it == icons.end() ? QIcon() : it->second();
}

QImage AfxLoadBitmap(UINT nID)
{
    const auto& bitmaps = AfxGetResources().bitmaps;
    auto it = bitmaps.find(nID);
    return it == bitmaps.end() ? QImage() : it->second();
}

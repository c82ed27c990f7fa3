#pragma once
// CTrackWindowView: the base of the further kinds of window on a track document (the 3-D
// preview, the profile). Each draws a widget of its own, follows the document's points as
// they change, prints what it shows, and tells its frame what to add to the window's title.

#include <QImage>

#include "vantrelDoc.h"
#include "viewwidget.h"

class QWidget;

class CTrackWindowView : public CView, public CCustomViewWindow {
    DECLARE_DYNAMIC(CTrackWindowView)
    DECLARE_MESSAGE_MAP()

public:
    CTrackWindowView() = default;
    ~CTrackWindowView() override = default;

    CVantrelDoc* GetDocument() const;

    // What the frame adds to the document's name: " - 3D Preview", " - Profile".
    virtual const char* GetTitleSuffix() const = 0;

    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

    // Builds what it shows again when the document's points differ from those it shows: on
    // every update and, while a drag elsewhere has not been recorded yet, from a timer
    // (FollowDocument).
    void RefreshIfChanged();

protected:
    // The points changed (bit for bit: a point dragged back where it was is no change).
    virtual void OnPointsChanged(const CTrackPoints& points) = 0;
    // Compares the document with what shows ten times a second while pWidget is visible.
    void FollowDocument(QWidget* pWidget);
    // The device's resolution, 96 when it has none.
    static int DeviceDpi(CDC* pDC);
    // Copies picture onto the page from its corner, inchesWide by inchesHigh.
    static void PrintPicture(CDC* pDC, const QImage& picture, double inchesWide, double inchesHigh);

private:
    CTrackPoints m_shownPoints{};
    bool m_bBuilt = false;
};

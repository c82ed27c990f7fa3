/*
 * Builds a modal dialog from its resource template, runs it and returns how it ended. DoModal
 * keeps the widget on its own stack, and the widget routes Qt's accept and reject to the virtual
 * OnOK and OnCancel, which finish the loop through EndDialog. Data passes through DoDataExchange,
 * once before the dialog shows and once more on OK. The link between the CDialog and its widget
 * holds only while DoModal runs.
 */
#include "dialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "resources.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

class CQtDialog : public QDialog, public CNativeWindow {
public:
    CQtDialog(CDialog* pDialog, QWidget* pParent)
        : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint),
          m_pDialog(pDialog)
    {
    }

    void Invalidate(bool) override { update(); }
    CRect GetClientRect() const override { return CRect(0, 0, width(), height()); }

    // Enter (the default button) and Escape or the close box end up here.
    void accept() override { m_pDialog->OnOK(); }
    // Neither override calls QDialog's own version, so the dialog stays open until a handler
    // reaches EndDialog. That ends in done(), which does not come back through accept or reject.
    void reject() override { m_pDialog->OnCancel(); }

private:
    // Not owned: the widget lives inside this object's DoModal.
    CDialog* m_pDialog;
};

// Null for a null window and also for one whose native window is no QWidget.
QWidget* WidgetOf(CWnd* pWnd) { return pWnd ? dynamic_cast<QWidget*>(pWnd->GetNativeWindow()) : nullptr; }

// A static text shows '&' only where it is doubled, unless the template says it has no
// prefix characters.
QString StaticText(const CString& text, DWORD dwStyle)
{
    QString s = AfxToQString(AfxTranslateResource(text));
    if (dwStyle & SS_NOPREFIX)
        return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); i++) {
        // Drops one '&' and copies whatever follows it, so "&Name" gives "Name" and "R&&D" gives
        // "R&D". A '&' at the very end has nothing after it and stays.
        if (s[i] == QLatin1Char('&') && i + 1 < s.size())
            i++;
        out += s[i];
    }
    return out;
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() { SetNativeWindow(nullptr); }

int CDialog::DoModal()
{
    const auto& dialogs = AfxGetResources().dialogs;
    auto it = dialogs.find(m_nIDTemplate);
    if (it == dialogs.end())
        return -1;
    const CDialogRes& res = it->second;

    QWidget* pParent = WidgetOf(m_pParentWnd);
    if (pParent == nullptr)
        pParent = WidgetOf(AfxGetMainWnd());
    CQtDialog dialog(this, pParent);
    dialog.setObjectName(QStringLiteral("dialog%1").arg(m_nIDTemplate));
    dialog.setWindowTitle(AfxToQString(AfxTranslateResource(res.caption)));

    // Dialog units: a quarter of the font's average character width across, an eighth of
    // its height down. The template's face is a Windows one; the desktop's font stands in.
    const QFontMetrics metrics(dialog.font());
    // The 52 letters' width over 26 is twice the average; adding 1 before halving rounds it. A
    // width of 370 gives 14, then 15 / 2 = 7, and 50 units across are then 50 * 7 / 4 = 87 pixels.
    const int nBaseX = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int nBaseY = metrics.height();
    auto toX = [nBaseX](int du) { return du * nBaseX / 4; };
    auto toY = [nBaseY](int du) { return du * nBaseY / 8; };
    dialog.setFixedSize(toX(res.rc.right), toY(res.rc.bottom));

    for (const CDialogItemRes& item : res.items) {
        // The template's right and bottom are used as width and height, not as edges.
        const QRect rc(toX(item.rc.left), toY(item.rc.top), toX(item.rc.right), toY(item.rc.bottom));
        switch (item.kind) {
        case CDialogItemRes::Icon: {
            // An icon control takes the size of its icon.
            auto* pLabel = new QLabel(&dialog);
            const QIcon icon = AfxLoadIcon(item.nIconID);
            pLabel->setPixmap(icon.pixmap(32, 32));
            pLabel->setGeometry(rc.x(), rc.y(), 32, 32);
            break;
        }
        case CDialogItemRes::LText: {
            auto* pLabel = new QLabel(StaticText(item.text, item.dwStyle), &dialog);
            pLabel->setTextFormat(Qt::PlainText);
            pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // At least one line of the font high, so that a low template rectangle does not cut
            // the text.
            pLabel->setGeometry(rc.x(), rc.y(), rc.width(), std::max(rc.height(), metrics.height()));
            break;
        }
        case CDialogItemRes::DefPushButton:
        case CDialogItemRes::PushButton: {
            auto* pButton = new QPushButton(AfxToQString(AfxTranslateResource(item.text)), &dialog);
            pButton->setObjectName(QStringLiteral("button%1").arg(item.nID));
            pButton->setGeometry(rc);
            pButton->setDefault(item.kind == CDialogItemRes::DefPushButton);
            // Qt makes buttons in a dialog auto-default, and a focused one would then take over
            // Enter; only the template's default button keeps that.
            pButton->setAutoDefault(item.kind == CDialogItemRes::DefPushButton);
            const int nID = item.nID;
            // Any id but IDOK and IDCANCEL goes out as a command and leaves the dialog open unless
            // its handler ends it.
            QObject::connect(pButton, &QPushButton::clicked, &dialog, [this, nID] {
                if (nID == IDOK)
                    OnOK();
                else if (nID == IDCANCEL)
                    OnCancel();
                else
                    OnCmdMsg(static_cast<UINT>(nID));
            });
            break;
        }
        }
    }

    // Both links are set before OnInitDialog, so that an override can already reach the widget and
    // its controls. If it returns FALSE the dialog is never run and the result is IDCANCEL.
    m_pDialog = &dialog;
    SetNativeWindow(&dialog);
    int nResult = IDCANCEL;
    if (OnInitDialog())
        nResult = dialog.exec();
    SetNativeWindow(nullptr);
    m_pDialog = nullptr;
    return nResult;
}

void CDialog::EndDialog(int nResult)
{
    // done() hides the dialog and makes exec() return nResult; with no dialog up, the call does
    // nothing.
    if (m_pDialog)
        m_pDialog->done(nResult);
}

BOOL CDialog::OnInitDialog() { return UpdateData(FALSE); }

void CDialog::OnOK()
{
    // The controls are read while they still exist, so a derived class has its members filled when
    // DoModal returns IDOK. OnCancel skips this and leaves them as they were.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

#pragma once
// CDialog: a modal dialog built from a dialog template of the resources. OK and Enter end
// it with IDOK, Cancel, Escape and the close box with IDCANCEL.

#include <QDialog>
#include <QPointer>

#include "wnd.h"


// The direction of a data exchange between a dialog's controls and its members.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // No parent: the dialog belongs to the main window.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Shows the dialog until it ends; its result (IDOK, IDCANCEL), or -1 when the template
    // does not exist.
    virtual int DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The dialog's widget while it is shown.
    QDialog* GetDialogWidget() const { return m_pDialog; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    QPointer<QDialog> m_pDialog;
};

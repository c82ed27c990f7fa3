/*
 * Builds small Qt dialogs from the top down: BeginDialog makes the column and its introduction,
 * the caller adds rows, and EndDialog comes last so that the buttons stand at the foot. Widgets
 * are not deleted here, as the dialog owns them once they are in its layout.
 */
#include "DialogRows.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "afxwin.h"

namespace {

// Null both for no window and for a native window that is not a QWidget; DialogParent then falls
// back to the main window.
QWidget* WidgetOf(CWnd* pWnd) { return pWnd ? dynamic_cast<QWidget*>(pWnd->GetNativeWindow()) : nullptr; }

} // namespace

QWidget* DialogParent(CWnd* pParentWnd)
{
    QWidget* pParent = WidgetOf(pParentWnd);
    return pParent ? pParent : WidgetOf(AfxGetMainWnd());
}

QVBoxLayout* BeginDialog(QDialog& dialog, const QString& name, const QString& title, const QString& intro)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    auto* pLayout = new QVBoxLayout(&dialog);
    auto* pIntro = new QLabel(intro);
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);
    return pLayout;
}

QDoubleSpinBox* ValueSpin(const QString& name, double lo, double hi, double value, const QString& suffix,
                          int nDecimals)
{
    auto* p = new QDoubleSpinBox;
    p->setObjectName(name);
    // The decimals come first because the spin box rounds its range and value to them: with Qt's
    // default of two, 0.001 would become 0.
    p->setDecimals(nDecimals);
    p->setRange(lo, hi);
    p->setSuffix(suffix);
    p->setValue(value);
    return p;
}

void AddOptionRow(QFormLayout* pForm, QAbstractButton* pSwitch, QDoubleSpinBox* pValue)
{
    if (pValue == nullptr) {
        pForm->addRow(pSwitch);
        return;
    }
    // toggled is sent only on a change, so the first state is set by hand.
    pValue->setEnabled(pSwitch->isChecked());
    QObject::connect(pSwitch, &QAbstractButton::toggled, pValue, &QWidget::setEnabled);
    pForm->addRow(pSwitch, pValue);
}

QDialogButtonBox* EndDialog(QDialog& dialog, QVBoxLayout* pLayout)
{
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    pLayout->addWidget(pButtons);
    return pButtons;
}

/*
 * Turns message box requests into QMessageBox dialogs. Show blocks until the user answers and maps
 * the button to an ID value; Notify puts up a box and returns at once. Both get their title, text
 * and icon from SetUp, which masks the icon out of nType, while Show masks out the button set.
 */
#include "qtmsgsink.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void SetUp(QMessageBox& box, const CString& text, const CString& caption, UINT nType)
{
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(QString::fromLocal8Bit(static_cast<LPCTSTR>(caption)));
    box.setText(QString::fromLocal8Bit(static_cast<LPCTSTR>(text)));
    switch (nType & 0xF0) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
}

} // namespace

void CQtMessageSink::Notify(const CString& text, const CString& caption, UINT nType)
{
    // Made on the heap because the box stays up after this function returns.
    auto* pBox = new QMessageBox(QApplication::activeWindow());
    SetUp(*pBox, text, caption, nType);
    pBox->setStandardButtons(QMessageBox::Ok);
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    // Set before show, as a change of modality does not take effect on a visible window.
    pBox->setWindowModality(Qt::NonModal);
    pBox->show();
}

int CQtMessageSink::Show(const CString& text, const CString& caption, UINT nType)
{
    QMessageBox box(QApplication::activeWindow());
    SetUp(box, text, caption, nType);

    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    // No escape button is named here, so Qt takes the only one with the No role: Escape answers
    // IDNO.
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }

    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

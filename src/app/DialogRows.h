#pragma once
// What the editor's small dialogs (Limits, Import Outline) are built of: the dialog with its
// title and a line saying what it does, rows of a switch with the value it governs, and OK
// and Cancel at the foot.

#include <QString>

class CWnd;
class QAbstractButton;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QVBoxLayout;
class QWidget;

// Titles dialog, names it and puts intro at its head, over the window of pParentWnd (the
// main window when it has none); the column the caller fills.
QVBoxLayout* BeginDialog(QDialog& dialog, const QString& name, const QString& title, const QString& intro);
// The window to put a dialog of pParentWnd over.
QWidget* DialogParent(CWnd* pParentWnd);

// A value from lo to hi with its unit.
QDoubleSpinBox* ValueSpin(const QString& name, double lo, double hi, double value, const QString& suffix,
                          int nDecimals);

// A row of pForm: a switch (a check box or one of a group of radio buttons) with the value it
// governs beside it, usable while the switch is on. With no value the switch takes the row.
void AddOptionRow(QFormLayout* pForm, QAbstractButton* pSwitch, QDoubleSpinBox* pValue = nullptr);

// OK and Cancel at the foot of dialog's column.
QDialogButtonBox* EndDialog(QDialog& dialog, QVBoxLayout* pLayout);

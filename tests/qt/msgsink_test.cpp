// The message box of the editor: its text, caption and buttons, and the answer it gives.

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "modal.h"
#include "qtmsgsink.h"

namespace {

struct BoxCase {
    const char* name;
    UINT nType;
    QMessageBox::StandardButtons buttons;
    // Has to be one of buttons: the test clicks whatever button(press) returns, and that is null
    // for a button the box lacks.
    QMessageBox::StandardButton press;
    int nAnswer;
    // Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its
    // name instead of as raw bytes.
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class QtMessageSinkTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtMessageSinkTest, ShowsTheTextAndReturnsThePressedButton)
{
    const BoxCase& c = GetParam();
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    // Must be armed before Show, which blocks until the box closes; the timer then fires inside
    // the box's own event loop.
    WhenModalReady([](QDialog* p) { return qobject_cast<QMessageBox*>(p) != nullptr; },
                   [&](QDialog* p) {
                       auto* pBox = qobject_cast<QMessageBox*>(p);
                       // Copied out before the click, because the box may be gone once Show
                       // returns.
                       title = pBox->windowTitle();
                       text = pBox->text();
                       buttons = pBox->standardButtons();
                       pBox->button(c.press)->click();
                   });
    CQtMessageSink sink;
    EXPECT_EQ(sink.Show(CString("Num : 42"), CString("vantrel"), c.nType), c.nAnswer);
    EXPECT_EQ(title, QStringLiteral("vantrel"));
    EXPECT_EQ(text, QStringLiteral("Num : 42"));
    EXPECT_EQ(buttons, c.buttons);
}

// Names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageSinkTest,
    ::testing::Values(BoxCase{"Ok", MB_OK, QMessageBox::Ok, QMessageBox::Ok, IDOK},
                      BoxCase{"YesNoAnsweredNo", MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No, IDNO},
                      BoxCase{"OkCancelCancelled", MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

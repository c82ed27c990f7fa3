// Options > Limits... and Options > Design Speed...: the dialogs set the limits and the speed,
// each on or off, and the settings remember them for the next start.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include "LimitsDlg.h"
#include "app_fixture.h"
#include "modal.h"

namespace {

// Drives the limits and speed dialogs through the editor's menu and checks what they leave in the
// settings. A test starts the editor, passes ChooseLimits or ChooseSpeed a function that edits the
// open dialog, and reads the outcome back through LoadLimits, LoadLimitSettings or
// CEditorSettings. SetUp removes the stored limits and speed first, so each test begins with
// everything off. Where a restart matters, the test calls Stop and Start itself and looks again.
class LimitsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RecentFileSettings().remove("Limits");
        RecentFileSettings().remove("DesignSpeed");
        // Writes the removals out now; QSettings may otherwise hold changes back until a later
        // pass of the event loop.
        RecentFileSettings().sync();
    }

    // Chooses the item and, in the dialog, does what `edit` does, then presses OK or Cancel.
    void ChooseLimits(const std::function<void(QDialog*)>& edit, QDialogButtonBox::StandardButton button,
                      const char* item = "&Limits...", const char* dialog = "limitsDialog")
    {
        bool seen = false;
        // Registered before the item is chosen, so that the handler is already waiting when the
        // dialog appears. It holds `edit` and `seen` by reference, so it must run before this
        // function returns.
        WhenModalReady([dialog](QDialog* p) { return p->objectName() == dialog && p->isVisible(); },
                       [&](QDialog* p) {
                           seen = true;
                           edit(p);
                           // Clicking the real button takes the dialog's own OK or Cancel path.
                           // The dialog must have that standard button, as button() gives null
                           // otherwise.
                           p->findChild<QDialogButtonBox*>()->button(button)->click();
                       });
        Choose("Options", item);
        // Without this check a dialog that never opened would skip every expectation inside
        // `edit`, and the test would still pass.
        EXPECT_TRUE(seen);
    }
    void ChooseSpeed(const std::function<void(QDialog*)>& edit, QDialogButtonBox::StandardButton button)
    {
        ChooseLimits(edit, button, "&Design Speed...", "designSpeedDialog");
    }
};

TEST_F(LimitsTest, OffAtFirstWithTheirStartValues)
{
    ASSERT_TRUE(Start());
    QAction* pItem = Item("Options", "&Limits...");
    ASSERT_NE(pItem, nullptr);
    EXPECT_TRUE(pItem->isEnabled());
    EXPECT_EQ(pItem->statusTip(),
              "Set the steepest slope, tightest radius, least clearance and the forces the track may have");
    EXPECT_FALSE(LoadLimits().Any());
    ChooseLimits(
        [](QDialog* p) {
            // Each limit is a pair of widgets: a spin box with this name and a check box with "On"
            // added, such as maxSlope and maxSlopeOn.
            for (const char* name : {"maxSlope", "minRadius", "minClearance", "maxSideways", "minVertical", "maxVertical"}) {
                EXPECT_FALSE(p->findChild<QCheckBox*>(QString(name) + "On")->isChecked()) << name;
                EXPECT_FALSE(p->findChild<QDoubleSpinBox*>(name)->isEnabled()) << name;
            }
            EXPECT_EQ(p->findChild<QDoubleSpinBox*>("minClearance")->value(), 15.0);
        },
        QDialogButtonBox::Cancel);
}

TEST_F(LimitsTest, OkKeepsTheLimitsAcrossRunsAndCancelDoesNot)
{
    ASSERT_TRUE(Start());
    ChooseLimits(
        [](QDialog* p) {
            p->findChild<QCheckBox*>("maxSlopeOn")->setChecked(true);
            EXPECT_TRUE(p->findChild<QDoubleSpinBox*>("maxSlope")->isEnabled());
            p->findChild<QDoubleSpinBox*>("maxSlope")->setValue(12.5);
            p->findChild<QCheckBox*>("minClearanceOn")->setChecked(true);
            p->findChild<QDoubleSpinBox*>("minClearance")->setValue(22.25);
            // A value set while its limit is off is kept for when it is on again.
            p->findChild<QDoubleSpinBox*>("minRadius")->setValue(40);
        },
        QDialogButtonBox::Ok);
    const vantrel::analysis::ProfileLimits limits = LoadLimits();
    // Exact comparison works because 12.5 and 22.25 have exact binary forms; a value such as 0.1
    // would be less certain.
    EXPECT_EQ(limits.maxSlope, 12.5);
    EXPECT_FALSE(limits.minRadius);
    EXPECT_EQ(limits.minClearance, 22.25);
    // LoadLimits leaves out a limit that is off, while LoadLimitSettings still gives its number:
    // here minRadius is empty in the first and 40 in the second.
    EXPECT_EQ(LoadLimitSettings().minRadius, 40.0);

    ChooseLimits([](QDialog* p) { p->findChild<QCheckBox*>("maxSlopeOn")->setChecked(false); },
                 QDialogButtonBox::Cancel);
    EXPECT_EQ(LoadLimits().maxSlope, 12.5);

    Stop();
    ASSERT_TRUE(Start());
    ChooseLimits(
        [](QDialog* p) {
            EXPECT_TRUE(p->findChild<QCheckBox*>("maxSlopeOn")->isChecked());
            EXPECT_EQ(p->findChild<QDoubleSpinBox*>("maxSlope")->value(), 12.5);
            EXPECT_FALSE(p->findChild<QCheckBox*>("minRadiusOn")->isChecked());
            EXPECT_EQ(p->findChild<QDoubleSpinBox*>("minRadius")->value(), 40.0);
            EXPECT_EQ(p->findChild<QDoubleSpinBox*>("minClearance")->value(), 22.25);
        },
        QDialogButtonBox::Cancel);
}

// The force limits beside the others, and the design speed with the track's scale: off at
// first, the scale's default said in the dialog; what OK leaves reaches the editor's settings
// at once and the next start, what Cancel leaves does not.
TEST_F(LimitsTest, ForceLimitsAndTheDesignSpeedAreKeptAcrossRuns)
{
    ASSERT_TRUE(Start());
    QAction* pItem = Item("Options", "&Design Speed...");
    ASSERT_NE(pItem, nullptr);
    EXPECT_TRUE(pItem->isEnabled());
    EXPECT_EQ(pItem->statusTip(), "Set the speed at which the forces on a car are judged, and the track's units per metre");
    EXPECT_FALSE(CEditorSettings::Get().GetDesignSpeed());
    ChooseSpeed(
        [](QDialog* p) {
            EXPECT_FALSE(p->findChild<QCheckBox*>("speedOn")->isChecked());
            EXPECT_FALSE(p->findChild<QDoubleSpinBox*>("speed")->isEnabled());
            EXPECT_EQ(p->findChild<QDoubleSpinBox*>("unitsPerMetre")->value(), 2.0);
            EXPECT_TRUE(p->findChild<QLabel*>("unitsPerMetreNote")->text().startsWith("Default 2:"));
            p->findChild<QCheckBox*>("speedOn")->setChecked(true);
            p->findChild<QDoubleSpinBox*>("speed")->setValue(163.5);
            p->findChild<QDoubleSpinBox*>("unitsPerMetre")->setValue(2.5);
        },
        QDialogButtonBox::Ok);
    ChooseLimits(
        [](QDialog* p) {
            p->findChild<QCheckBox*>("maxSidewaysOn")->setChecked(true);
            p->findChild<QDoubleSpinBox*>("maxSideways")->setValue(1.25);
            p->findChild<QCheckBox*>("minVerticalOn")->setChecked(true);
            // A least vertical force above 1 g no track could meet: the box stops at 1.
            p->findChild<QDoubleSpinBox*>("minVertical")->setValue(1.5);
            // The check box for this limit stays off, so 3 is to be remembered but not applied.
            p->findChild<QDoubleSpinBox*>("maxVertical")->setValue(3);
        },
        QDialogButtonBox::Ok);
    // Reads the settings afresh at each call: after OK, after a cancelled change and after a
    // restart. The ASSERT guards the dereferences below it, but it leaves only this lambda, so the
    // test itself goes on.
    auto expectKept = [] {
        const auto& speed = CEditorSettings::Get().GetDesignSpeed();
        ASSERT_TRUE(speed);
        EXPECT_EQ(speed->kmh, 163.5);
        EXPECT_EQ(speed->unitsPerMetre, 2.5);
        const vantrel::analysis::ForceLimits& limits = CEditorSettings::Get().GetForceLimits();
        EXPECT_EQ(limits.maxSideways, 1.25);
        // The dialog was given 1.5; setValue clamps to the box's maximum, so 1 is what OK stored.
        EXPECT_EQ(limits.minVertical, 1.0);
        EXPECT_FALSE(limits.maxVertical);
        EXPECT_EQ(LoadLimitSettings().maxVertical, 3.0);
    };
    expectKept();
    ChooseSpeed([](QDialog* p) { p->findChild<QCheckBox*>("speedOn")->setChecked(false); }, QDialogButtonBox::Cancel);
    expectKept();

    Stop();
    ASSERT_TRUE(Start());
    expectKept();
    // The same edit as the cancelled one above, now with OK, so the speed must be gone.
    ChooseSpeed([](QDialog* p) { p->findChild<QCheckBox*>("speedOn")->setChecked(false); }, QDialogButtonBox::Ok);
    EXPECT_FALSE(CEditorSettings::Get().GetDesignSpeed());
}

} // namespace

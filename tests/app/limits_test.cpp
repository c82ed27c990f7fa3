// Options > Limits...: the dialog sets the three limits, each on or off, and the settings
// remember them for the next start.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>

#include "LimitsDlg.h"
#include "app_fixture.h"
#include "modal.h"

namespace {

class LimitsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RecentFileSettings().remove("Limits");
        RecentFileSettings().sync();
    }

    // Chooses the item and, in the dialog, does what `edit` does, then presses OK or Cancel.
    void ChooseLimits(const std::function<void(QDialog*)>& edit, QDialogButtonBox::StandardButton button)
    {
        bool seen = false;
        WhenModalReady([](QDialog* p) { return p->objectName() == "limitsDialog" && p->isVisible(); },
                       [&](QDialog* p) {
                           seen = true;
                           edit(p);
                           p->findChild<QDialogButtonBox*>()->button(button)->click();
                       });
        Choose("Options", "&Limits...");
        EXPECT_TRUE(seen);
    }
};

TEST_F(LimitsTest, OffAtFirstWithTheirStartValues)
{
    ASSERT_TRUE(Start());
    QAction* pItem = Item("Options", "&Limits...");
    ASSERT_NE(pItem, nullptr);
    EXPECT_TRUE(pItem->isEnabled());
    EXPECT_EQ(pItem->statusTip(), "Set the steepest slope, tightest radius and least clearance the track may have");
    EXPECT_FALSE(LoadLimits().Any());
    ChooseLimits(
        [](QDialog* p) {
            for (const char* name : {"maxSlope", "minRadius", "minClearance"}) {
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
    EXPECT_EQ(limits.maxSlope, 12.5);
    EXPECT_FALSE(limits.minRadius);
    EXPECT_EQ(limits.minClearance, 22.25);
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

} // namespace

// One QApplication for the whole test binary, and settings in a folder of its own so that
// no test reads or writes the user's.

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

#include "temp_dir.h"

namespace {

class CAppTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        m_pApp = std::make_unique<QApplication>(argc, argv);
        // The recovery copies too. The editor that a recovery test starts as its child shares
        // its parent's data folder and keeps its settings in the parent's test folder, as it
        // is killed before it could clean up after itself.
        const QByteArray childOf = qgetenv("VANTREL_RECOVERY_CHILD");
        QString settings;
        if (childOf.isEmpty()) {
            m_pSettingsDir = std::make_unique<TempDir>();
            settings = QString::fromStdString(m_pSettingsDir->path().string());
            qputenv("XDG_DATA_HOME", settings.toLocal8Bit());
        } else {
            settings = QString::fromLocal8Bit(childOf) + QStringLiteral("/settings");
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    }
    void TearDown() override
    {
        m_pApp.reset();
        m_pSettingsDir.reset();
    }

private:
    std::unique_ptr<QApplication> m_pApp;
    std::unique_ptr<TempDir> m_pSettingsDir;
};

[[maybe_unused]] const ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CAppTestEnvironment);

} // namespace

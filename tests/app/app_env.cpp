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
        m_pSettingsDir = std::make_unique<TempDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_pSettingsDir->path().string()));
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

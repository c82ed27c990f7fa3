// One QApplication for the whole test binary; QT_QPA_PLATFORM=offscreen keeps it off any
// display.

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CQtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "qt_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CQtAppEnvironment);

} // namespace

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One QApplication for the whole test binary, on the offscreen platform
// unless the caller chose another. What the window remembers goes to a
// configuration folder of the binary's own, never the user's.
class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        ASSERT_TRUE(m_configuration.isValid());
        qputenv("XDG_CONFIG_HOME", m_configuration.path().toLocal8Bit());
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setApplicationName(QStringLiteral("netlark"));
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "netlark";
    char* m_argv[2] = {m_name, nullptr};
    QTemporaryDir m_configuration;
    std::unique_ptr<QApplication> m_application;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

} // namespace

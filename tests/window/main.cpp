#include "app/window/uifont.h"
#include "settingsfolders.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

/// Settings of its own for every test (settingsNowhere).
class FreshSettings : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override { settingsNowhere(); }
};

} // namespace

int main(int argc, char **argv)
{
    // The window tests never need a screen; ctest sets the same, test discovery does not.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No desktop data folder holds pictures: those of an installed Kurvlek
    // (/usr/share/kurvlek/data) never take the place of the ones a test chose.
    QStandardPaths::setTestModeEnabled(true);
    qputenv("XDG_DATA_DIRS", "/nonexistent/kurvlek-tests");
    // Nor do the settings of this machine or of the user running the tests.
    settingsNowhere();
    QApplication app(argc, argv);
    uifont::apply();
    ::testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}

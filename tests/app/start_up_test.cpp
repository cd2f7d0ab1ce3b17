/*
 * Checks the table of commands by itself, then the state and the first windows of an application
 * that has no project open. The table test needs no fixture, while the others run on the
 * application that ApplicationTest supplies. Handlers for modal dialogs are registered before the
 * click or command that opens them.
 */
#include "app/commands/command_table.h"
#include "support/environment.h"
#include "support/widgets/application/running_application.h"

#include <QDialog>
#include <QFile>
#include <QTimer>

namespace quintor {
namespace {

using enum CommandId;
using StartUp = ApplicationTest;

TEST(CommandTable, DescribesEachCommandOnceWithItsOwnTipAndIcon)
{
    std::set<CommandId> ids;
    for (const MenuEntry& menu : Menus())
        for (const Command& command : menu.commands) {
            // insert reports false for an id already present, so a command listed in two menus
            // fails here.
            EXPECT_TRUE(ids.insert(command.id).second) << command.text;
            EXPECT_EQ(command.tip.id, static_cast<int>(command.id)) << command.text;
            EXPECT_TRUE(!command.icon || QFile::exists(QString(":/icons/%1.svg").arg(command.icon))) << command.text;
        }
    EXPECT_EQ(ids.size(), 52U);
}

TEST_F(StartUp, SevenCommandsAreEnabledWithoutAProject)
{
    EXPECT_EQ(EnabledCommands(),
              (std::set{NewProject, OpenProject, Exit, ShowHelpContents, SearchHelp, ShowAbout, AboutAltus}));
    EXPECT_TRUE(IsChecked(ShowSurfaces));
    EXPECT_EQ(view.windowTitle(), "Quintor Kavo");
}

TEST_F(StartUp, OnlyAnExplicitPathWithoutShapesStopsTheProgram)
{
    EXPECT_TRUE(Application::CheckConfigPath());
    // The folder exists but holds no shapes. The check above ran without this setting and passed.
    const ScopedSettings settings("[General]\npath=" + folder.Path().string());
    EXPECT_FALSE(Application::CheckConfigPath());
    EXPECT_EQ(messages.TakeIds(), std::vector{505});
}

TEST_F(StartUp, OneClickHoldsTheSplashAndASecondClosesIt)
{
    application.ShowSplash();
    QWidget* splash = FindWindow("splash");
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->isModal());

    bool held = false;
    // The first click brings up a modal splash whose timer has stopped, so it stays until clicked.
    // The handler notes that state and then makes the second click.
    dialogs.Expect("splash", [&](QDialog& modal) {
        held = !Find<QTimer>(modal).isActive();
        Click(modal, QPointF(5, 5));
    });
    Click(*splash, QPointF(5, 5));
    Settle();
    EXPECT_TRUE(held);
    EXPECT_FALSE(FindWindow("splash"));
}

TEST_F(StartUp, TheAboutBoxesOpenAndClose)
{
    dialogs.Expect("about", [](QDialog& about) {
        EXPECT_EQ(about.windowTitle(), "About Quintor Kavo");
        SaveScreenshot(about, "about");
        Click(about, "ok");
    });
    dialogs.Expect("aboutAltus", [](QDialog& about) {
        SaveScreenshot(about, "about_altus");
        Click(about, "close");
    });
    Trigger(ShowAbout);
    Trigger(AboutAltus);
}

} // namespace
} // namespace quintor

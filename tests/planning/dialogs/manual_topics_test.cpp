/*
 * Opens four planning dialogs in turn, presses Help in each and compares the heading of the
 * manual's page with the expected topic. The scripted answer is registered under the dialog's
 * object name before the dialog is run, and it ends with Cancel so that Run returns.
 */
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "planning/dialogs/add_restriction.h"
#include "planning/dialogs/camera_station_info.h"
#include "planning/dialogs/camera_tilt.h"
#include "planning/dialogs/layout_desc_dlg.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <gmock/gmock.h>

namespace quintor {
namespace {

/// Presses Help and reads the heading at the top of the manual's page.
DialogScript::Answer ExpectTopic(const char* heading)
{
    // The answer runs after this function has returned and keeps only the pointer, so the heading
    // must outlive it, as a string literal does.
    return [heading](QDialog& dialog) {
        Click(dialog, "help");
        Settle();
        const auto& page = Find<QTextBrowser>(dialog, "page");
        // Reads the block near the top left of the visible page, so a topic that is on the page
        // but not scrolled to the top fails.
        EXPECT_EQ(page.cursorForPosition({20, 20}).block().text(), heading);
        Click(dialog, "cancel");
    };
}

TEST(ManualTopics, EachPlanningDialogsHelpOpensItsOwnTopic)
{
    DialogScript script;
    script.Expect("cameraTilt", ExpectTopic("Camera Tilt Dialog"));
    CameraTilt::Run(0.0, nullptr);

    const auto project = MakeScene({.photos = 2, .points = 0}).project;
    script.Expect("cameraStationInfo", ExpectTopic("Camera Station Information Dialog"));
    CameraStationInfo::Run((*project->GetPhotoCollection().begin())->GetCameraStation(), *project, nullptr);

    script.Expect("addRestriction", ExpectTopic("Add a Camera Placement Restriction Dialog"));
    AddRestriction::Run({}, nullptr);

    script.Expect("layoutDescription", ExpectTopic("Camera Layout Template Description Dialog"));
    LayoutDescDlg::Run(nullptr);
}

} // namespace
} // namespace quintor

/*
 * Operates the DXF and VRML export dialogs through their named controls and compares the options
 * that GetOptions() returns. It also covers which controls are greyed and which input OK refuses.
 * The tables of cases reuse one dialog, which works because PressOk shows it again after an
 * accepted entry has closed it.
 */
#include "dialogs/exports/export_dxf.h"
#include "dialogs/exports/export_vrml.h"

#include "support/scripted_sinks.h"
#include "support/widgets/input.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

/// Presses OK and answers the id of the message that refused it, or 0 when the dialog closed.
int PressOk(QDialog& dialog)
{
    // Lives for a single press, so an id from an earlier case cannot be mistaken for this one's.
    ScriptedMessages messages;
    Click(dialog, "ok");
    // The dialog stays open exactly when there was a message; a refusal without a word, or a
    // message after closing, fails here.
    EXPECT_EQ(dialog.isVisible(), !messages.ids.empty());
    Show(dialog);
    return messages.ids.empty() ? 0 : messages.ids.front();
}

// Reads the options after a few clicks and then switches the faces off.
TEST(ExportDxfDialog, DeliversItsControlsAndGreysFaceOptionsWithoutFaces)
{
    Exportdxf dialog(nullptr);
    dialog.SetPointCounts(29, 71);
    Show(dialog);
    SaveScreenshot(dialog, "export_dxf");
    // A click flips a check box, so the options below also fix the initial state: point ids start
    // off, lines and mesh start on.
    for (const char* name : {"pointIds", "lines", "mesh", "antiClockwise"})
        Click(dialog, name);
    Type(dialog, "pointIdsLayer", "Ids");

    const DxfOptions options = dialog.GetOptions();
    EXPECT_TRUE(!options.points.exported && options.pointIds.exported && !options.lines.exported);
    EXPECT_TRUE(options.faces.exported && !options.meshFaces && options.edgesVisible);
    EXPECT_EQ(options.pointIds.layer, "Ids");
    EXPECT_EQ(options.vertexOrder, DxfOptions::VertexOrder::AntiClockwise);

    Click(dialog, "faces");
    for (const char* name : {"mesh", "edgesVisible", "clockwise"})
        EXPECT_FALSE(Find(dialog, name).isEnabled()) << name;
}

// The unusable name for the points layer must cause no message, since points are not exported by
// default.
TEST(ExportDxfDialog, ChecksTheLayerNamesOfTheChosenKindsOnly)
{
    Exportdxf dialog(nullptr);
    Show(dialog);
    Type(dialog, "pointsLayer", "not chosen!");

    // Blanks around a name are dropped, and an empty name becomes "0", the default layer of DXF. A
    // blank inside gives 498, a dot 532.
    const struct {
        const char* typed;
        int message;
        const char* layer;
    } cases[] = {{"  a$-_9 ", 0, "a$-_9"}, {"", 0, "0"}, {"  ", 0, "0"}, {"a b", 498, "a b"}, {"a.b", 532, "a.b"}};
    for (const auto& [typed, message, layer] : cases) {
        Type(dialog, "linesLayer", typed);
        EXPECT_EQ(PressOk(dialog), message) << typed;
        // Holds after a refusal too: GetOptions() reports what was typed and does not wait for OK.
        EXPECT_EQ(dialog.GetOptions().lines.layer, layer);
    }
}

// Decimal places are never refused but forced into 0 to 20.
TEST(ExportDxfDialog, ReadsAnyTextAsDecimalPlacesAndAnyCountsAsShares)
{
    Exportdxf dialog(nullptr);
    Show(dialog);
    // Fractions are cut off, empty text means 6 and unreadable text 0. The 65539 is 65536 + 3, so
    // a number squeezed into 16 bits would come out as 3 instead of 20.
    for (const auto& [typed, places] :
         {std::pair{"3.9", 3}, {"", 6}, {"x", 0}, {"nan", 0}, {"-4", 0}, {"65539", 20}, {"1e300", 20}}) {
        Type(dialog, "decimalPlaces", typed);
        EXPECT_EQ(dialog.GetOptions().decimalPlaces, places) << typed;
    }

    dialog.SetPointCounts(29, 71);
    // In floating point 0.29 * 100 falls just short of 29, so cutting off the fraction would show
    // 28%.
    EXPECT_EQ(TextOf(dialog, "processed") + " " + TextOf(dialog, "approximated"), "29=29% 71=71%");
    // With no points at all the share must be 0, not the result of a division by zero.
    dialog.SetPointCounts(0, 0);
    EXPECT_EQ(TextOf(dialog, "processed"), "0=0%");
}

// The texture options start folded away and are enabled only while some faces use a photograph.
TEST(ExportVrmlDialog, UnfoldsAndEnablesTheTextureOptionsThatApply)
{
    ExportVRML dialog(nullptr, {1, 2, 4});
    dialog.SetPointCounts(5, 15);
    Show(dialog);
    SaveScreenshot(dialog, "export_vrml_folded");
    EXPECT_FALSE(Find(dialog, "quality").isVisible());
    Click(dialog, "options");
    // Lets the event loop lay out the unfolded part before the screenshot.
    Settle();
    SaveScreenshot(dialog, "export_vrml");
    EXPECT_EQ(TextOf(dialog, "order"), "1,2,4");

    Click(dialog, "low");
    // The selected faces no longer need a photograph, but the others still do, so the quality
    // stays enabled until they are not exported either.
    Click(dialog, "selectedAutoColour");
    EXPECT_TRUE(Find(dialog, "quality").isEnabled());
    Click(dialog, "othersDoNotExport");
    EXPECT_FALSE(Find(dialog, "quality").isEnabled());
    Click(dialog, "faces");
    EXPECT_FALSE(Find(dialog, "othersPhotoMap").isEnabled());

    // Greyed controls still deliver their settings, including the 0.2 that goes with "low".
    const VrmlOptions options = dialog.GetOptions();
    EXPECT_EQ(options.faceModeSelected, FaceMode::AutoColour);
    EXPECT_EQ(options.faceModeOthers, FaceMode::DoNotExport);
    EXPECT_EQ(options.textureQuality, 0.2);
    EXPECT_THAT(options.extractorOrder, ElementsAre(1, 2, 4));
}

// The quality may be 0.1 or 5.0 but not 5.01. Of the order only the start matters: "1,x" passes,
// while "x,1", "0,1" and an empty text are refused.
TEST(ExportVrmlDialog, RefusesAQualityOutOfRangeAndAnOrderWithoutALeadingNumber)
{
    ExportVRML dialog(nullptr, {1});
    Show(dialog);
    Click(dialog, "options");

    const struct {
        const char* quality;
        const char* order;
        int message;
    } cases[] = {{"0.1", "3, 1", 0}, {"5.0", "1,x", 0}, {"5.01", "1", 650}, {"nan", "1", 650},
                 {"inf", "1", 650},  {"1", "0,1", 650}, {"1", "x,1", 650},  {"1", "", 650}};
    for (const auto& [quality, order, message] : cases) {
        Type(dialog, "quality", quality);
        Type(dialog, "order", order);
        EXPECT_EQ(PressOk(dialog), message) << quality << " and " << order;
    }
}

} // namespace
} // namespace quintor

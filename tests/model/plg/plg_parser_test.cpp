/*
 * Feeds PLG text, and files that hold it, through the parser and the file readers and checks what
 * comes out. One PlgParser reads the objects first and then the sections behind them, so the order
 * of the calls follows the order of the text. The last test damages a sound model at random and
 * demands either a refusal or a shape that can still be edited.
 */
#include "model/plg/plg_parser.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/preferences.h"
#include "model/layout/world_object.h"
#include "model/plg/plg_file.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string corners = "0 0 0\n10 0 0\n0 10 0\n";
// The header gives a name, three vertices and one polygon; the last line is colour 4, three
// corners, then their indices. Text appended to it starts right after a complete object.
const std::string triangle = "t 3 1\n" + corners + "4 3 0 1 2\n";

PlgSections SectionsOf(const std::string& text)
{
    const std::string file = triangle + text;
    PlgParser parser(file);
    EXPECT_TRUE(parser.ReadObject());
    return parser.ReadSections();
}

TEST(PlgParser, ReadsGeometryThroughCommentsBlankLinesAndCrLf)
{
    // Decimals are cut towards zero, 1.9 to 1 and -1.9 to -1, and text after the expected numbers
    // is ignored. Colours follow their prefix: 010 is octal and gives 8. The last line has no line
    // end and must still count.
    const std::string text = "# a comment\r\n\r\nbox_1 3 5 * more\r\n1.9 -1.9 0\r\n  \r\n1\t2 3" +
                             std::string(5000, ' ') +
                             "\r\n+4 5e1 6#7\r\n0x11F0 3 0 1 2 99\r\n4570 1 2\r\n010 2 0 1\r\n0x8005 1 0\r\n0 1 0";
    const auto object = PlgParser(text).ReadObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->name, "box_1");
    EXPECT_THAT(object->vertices, ElementsAre(PlgTriple{1, -1, 0}, PlgTriple{1, 2, 3}, PlgTriple{4, 50, 6}));
    EXPECT_THAT(object->polygons[0].vertices, ElementsAre(0, 1, 2));
    std::vector<int> colours;
    for (const PlgPolygon& polygon : object->polygons)
        colours.push_back(polygon.colour);
    EXPECT_THAT(colours, ElementsAre(0x11F0, 4570, 8, 5, 0));
}

TEST(PlgParser, ReadsRepresentationsInTurnWithTheLoadSettings)
{
    // Scale and offset come before the cut to whole numbers: 1.5 * 2 gives 3, while cutting first
    // would give 2. The map counts from zero, so 0x8001 becomes 71, but 0x8002 lies past its two
    // entries and stays 2.
    const std::string text = "#MULTI\nhouse_200 1 2\n1.5 1.5 1.5\n0x8001 1 0\n0x8002 1 0\n" + triangle;
    PlgParser parser(text, {.colourMap = {70, 71}, .scale = {2.0, 1.0, -1.0}, .offset = {0, 10, 0}});
    const auto first = parser.ReadObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "house");
    EXPECT_EQ(first->minimumSize, 200);
    EXPECT_THAT(first->vertices, ElementsAre(PlgTriple{3, 11, -1}));
    EXPECT_EQ(first->polygons[0].colour, 71);
    EXPECT_EQ(first->polygons[1].colour, 2);
    EXPECT_TRUE(parser.ReadObject());
    EXPECT_FALSE(parser.ReadObject());
    EXPECT_EQ(parser.Status(), PlgStatus::Ok);
}

TEST(PlgParser, SaysWhyAnObjectIsRefused)
{
    using enum PlgStatus;
    // The count 99999999999 does not fit a 32-bit int and is a bad header; 2000000000 fits and
    // fails only when the lines run out. An index equal to the vertex count is already out of
    // range.
    const std::pair<std::string, PlgStatus> cases[] = {
        {"t 3\n", BadHeader},
        {"t -3 1\n", BadHeader},
        {"t 3 0\n" + corners, BadHeader},
        {"t 99999999999 1\n", BadHeader},
        {"t 2000000000 1\n" + corners, MissingVertices},
        {"t 1 1\n1 2\n", BadVertex},
        {"t 1 1\n1 nan 2\n", BadVertex},
        {"t 1 1\n1 1e10 2\n", BadVertex},
        {"t 3 2000000000\n" + corners + "4 1 0\n", MissingPolygons},
        {"t 3 1\n" + corners + "4\n", BadPointCount},
        {"t 3 1\n" + corners + "4 0\n", BadPointCount},
        {"t 3 1\n" + corners + "4 2000000000 0 1 2\n", BadIndices},
        {"t 3 1\n" + corners + "4 3 0 1 3\n", BadIndices},
        {"t 3 1\n" + corners + "4 3 0 1 -1\n", BadIndices},
    };
    for (const auto& [text, status] : cases) {
        PlgParser parser(text);
        EXPECT_FALSE(parser.ReadObject()) << text;
        EXPECT_EQ(parser.Status(), status) << text;
    }
}

TEST(PlgParser, FindsSectionsByPositionAndCountsOnlyWhatWasRead)
{
    const PlgSections whole = SectionsOf("a 2\r\n3 7\r\n4 8\r\nb 1\r\n90 0 -90\r\nc 1\r\n1 2");
    EXPECT_THAT(whole.firstPairs, ElementsAre(FacePair{3, 7}, FacePair{4, 8}));
    EXPECT_THAT(whole.points, ElementsAre(PlgTriple{90, 0, -90}));
    EXPECT_THAT(whole.secondPairs, ElementsAre(FacePair{1, 2}));

    const PlgSections cutShort = SectionsOf("a 2000000000\n3 7\n");
    EXPECT_THAT(cutShort.firstPairs, ElementsAre(FacePair{3, 7}));
    EXPECT_THAT(cutShort.points, IsEmpty());

    // The place of a section decides its meaning, not its word: VIEWS in first place is taken for
    // pairs, and its numbers become points once another line has used up that place.
    EXPECT_THAT(SectionsOf("VIEWS 1\n0 0 90\n").points, IsEmpty());
    EXPECT_THAT(SectionsOf("word\nVIEWS 1\n0 0 90\n").points, ElementsAre(PlgTriple{0, 0, 90}));
}

TEST(PlgFile, BuildsAShapeWithZUpAndRefusesWhatIsNoShape)
{
    const TemporaryFolder folder;
    WriteWholeFile(folder / "Good.PLG", triangle);
    WriteWholeFile(folder / "good.dxf", triangle);
    WriteWholeFile(folder / "empty.plg", "");

    EXPECT_EQ(*ReadPlgShape(folder / "Good.PLG")->GetPoint(2), Point3DDouble(0, 0, 10));
    EXPECT_THROW(ReadPlgFile(folder / "good.dxf"), MessageException);
    EXPECT_THROW(ReadPlgFile(folder / "empty.plg"), MessageException);
    EXPECT_THROW(ReadPlgFile("missing.plg"), FileException);
}

TEST(PlgFile, ADamagedFileIsRefusedOrGivesAUsableShape)
{
    const std::string original = ReadWholeFile(DataDirectory() / "house.plg");
    const TemporaryFolder folder;
    const std::string path = folder / "damaged.plg";
    // The fixed seed repeats the same damage in every run, so a failure can be reproduced.
    std::mt19937 random(3);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        // Rounds divisible by four flip nothing and are cut short instead; the others flip one to
        // three bits.
        for (int flips = round % 4; flips > 0; --flips) {
            char& victim = text[random() % text.size()];
            // Flipping bit 3, for example, turns the digit 0 into 8.
            victim = static_cast<char>(victim ^ (1 << random() % 8));
        }
        if (round % 4 == 0)
            text.resize(random() % text.size());
        std::filesystem::remove(path); // Overwriting would wait for the disk.
        std::ofstream(path, std::ios::binary) << text;

        try {
            EditWorldObject object(path, nullptr, {0, 0, 90}, UnitCube());
            object.FindFaceAt({0.5, 0.0, 0.0}, {0, 0, 1}, 0.1);
            for (int face = 0; face < object.GetShape()->GetNumberOfFeatures(); ++face)
                object.MoveFace(face, {0.01, 0.01, 0.01});
            for (const auto& point : object.GetShape()->GetPoints())
                ASSERT_TRUE(point->isFinite()) << text;
            ++loaded;
        } catch (const MessageException& refusal) {
            // A refusal must carry this text; an exception of another type leaves the loop and
            // fails the test.
            ASSERT_EQ(refusal.GetTextId(), 404);
        }
    }
    // Both bounds keep the test meaningful: at least a tenth of the files must load, and at least
    // a tenth must be refused.
    EXPECT_GT(loaded, 300);
    EXPECT_LT(loaded, 2700);
}

} // namespace
} // namespace quintor

/*
 * Exports a small roof project with WriteVRML into a temporary folder and checks the file, its
 * textures and the files that must stay untouched. Tests change the shared options, then call
 * Export for the file's text, or Write where the result or an exception matters. One image cache
 * serves all exports of a test. The order of exports counts, since the files one leaves decide
 * which texture names the next may take.
 */
#include "exports/vrml/texture_files.h"
#include "exports/vrml/vrml_file_writer.h"

#include "core/files.h"
#include "export_fixture.h"
#include "imaging/image_cache.h"
#include "model/features/feature.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

// The 200, 100 and 50 of photograph 1, each times 1.1 and over 256: 200 * 1.1 / 256 = 0.859375.
// White would pass 1 that way and is held there.
constexpr const char* brown = "emissiveColor 0.859375 0.429688 0.214844";
constexpr const char* white = "emissiveColor 1.000000 1.000000 1.000000";

class VrmlExport : public testing::Test {
protected:
    VrmlExport()
    {
        PaintPhotograph(folder.Path(), 1, QColor(200, 100, 50));
        PaintPhotograph(folder.Path(), 2, Qt::white);
    }

    bool Write(const std::string& name) { return WriteVRML(*project, folder / name, options, images); }

    std::string Export(const std::string& name)
    {
        EXPECT_TRUE(Write(name));
        return ReadWholeFile(folder / name);
    }

    // Declared first because the project is made from its path; the project exists before the
    // constructor's body paints the photographs.
    TemporaryFolder folder;
    std::shared_ptr<Project> project = MakeRoofProject(folder.Path());
    ImageCache images;
    VrmlOptions options{.extractorOrder = {1, 2}};
};

TEST_F(VrmlExport, AnIndependentReaderFindsEveryFormInMetresAlsoUnderADecimalComma)
{
    const ScopedDecimalComma comma;
    // Neither the units nor the locale may reach the file: the edge of 2 metres stays 2.000000,
    // not 6.56 feet and not with a comma.
    project->SetUnits(Units(UnitType::Feet));
    options.exportPoints = options.exportLines = true;
    options.faceModeOthers = FaceMode::AutoColour;
    // The last surface alone is selected and keeps its photograph, while the other one follows
    // faceModeOthers and is coloured.
    options.selectedSurfaces = {
        dynamic_cast<const SurfaceElement*>(project->GetFeatureCollection().Elements().back().get())};
    EXPECT_THAT(Export("House.wrl"), AllOf(StartsWith("#VRML V1.0 ascii\r\n\r\n"), HasSubstr(brown),
                                           HasSubstr("\t\t\t2.000000 0.000000 0.000000,\r\n")));
    options.selectedSurfaces.clear();
    options.faceModeOthers = FaceMode::PhotoMap;
    options.exportPoints = options.exportLines = false;
    // Texture names begin with the first four characters of the file's name, the quote and the
    // backslash turned into underscores, which gives a__ä and drops the #.
    Export("a\"\\ä#.wrl");

    const auto listings = ReadWithCoin({folder / "House.wrl", folder / "a\"\\ä#.wrl"});
    EXPECT_THAT(listings[0],
                ElementsAre("face (0 0 0) (2 0 0) (2 1 0) emits 0.859375 0.429688 0.214844",
                            AllOf(StartsWith("face (0 0 0) (2 1 0) (0 1 0.5) maps"), EndsWith("of hous0003.jpg")),
                            "line (0 0 0) (2 0 0)", "point (0 0 0)", "point (2 0 0)", "point (2 1 0)",
                            "point (0 1 0.5)"));
    EXPECT_THAT(listings[1], ElementsAre(EndsWith("of a__ä0002.jpg"), EndsWith("of a__ä0003.jpg")));
    EXPECT_THAT(folder.Names(), IsSupersetOf({"hous0003.jpg", "a__ä0002.jpg", "a__ä0003.jpg"}));
}

TEST_F(VrmlExport, AFaceTakesTheFirstReadablePhotographOfTheOrder)
{
    options.faceModeOthers = FaceMode::AutoColour;
    options.extractorOrder = {7, 2, 1};
    EXPECT_THAT(Export("a.wrl"), HasSubstr(white));

    const auto second = folder / "photo2.bmp";
    constexpr int headerSize = 54;
    // The header stays but the pixels are gone. The export above may have left photograph 2 in the
    // cache, yet the file as it is now must decide.
    std::filesystem::resize_file(second, headerSize);
    EXPECT_THAT(Export("damaged.wrl"), HasSubstr(brown));
    std::filesystem::remove(second);
    EXPECT_THAT(Export("missing.wrl"), HasSubstr(brown));
}

TEST_F(VrmlExport, AFaceTooSmallForATextureIsColouredAsTheSettingsSay)
{
    // 200, 100 and 50 times 0.5 over 256 are 0.3906, 0.1953 and 0.0977, rounded here to two
    // places.
    const ScopedSettings settings(
        "[Colors]\nAutoColorIntensity=0.5\nAutoColorDecPlaces=2\nAutoColorMaterial=diffuseColor");
    options.textureQuality = 0.005;
    EXPECT_THAT(Export("a.wrl"), HasSubstr("Material { diffuseColor 0.39 0.20 0.10 }"));
}

TEST_F(VrmlExport, TexturesReplaceOnlyTheFilesOwnAndNeverAPhotograph)
{
    options.extractorOrder = {1};
    Export("house1.wrl");
    const auto first = FolderContents(folder);

    options.extractorOrder = {2};
    // Both file names shorten to hous, and those textures belong to house1.wrl, so house2.wrl
    // falls back to its whole name and an underscore.
    EXPECT_THAT(Export("house2.wrl"), HasSubstr("\"house2_0002.jpg\""));
    const auto second = FolderContents(folder);
    EXPECT_THAT(second, IsSupersetOf(first));
    Export("house2.wrl");
    EXPECT_EQ(FolderContents(folder), second);

    // One of house1's textures has become a photograph of the project, and the next name is somebody else's.
    project->GetPhotoCollection().FindPhotographByNumber(1)->SetFileName(folder / "." / "hous0002.jpg");
    WriteWholeFile(folder / "house1_0002.jpg", "foreign");
    // Texture 2 finds hous0002.jpg taken by the photograph, even though its path is spelt with an
    // extra dot, and house1_0002.jpg by the foreign file, so a counter is added. Texture 3 is
    // still the export's own and is overwritten.
    EXPECT_THAT(Export("house1.wrl"), AllOf(HasSubstr("\"house1_0002_2.jpg\""), HasSubstr("\"hous0003.jpg\"")));
    EXPECT_EQ(ReadWholeFile(folder / "hous0002.jpg"), first.at("hous0002.jpg"));
    EXPECT_NE(ReadWholeFile(folder / "hous0003.jpg"), first.at("hous0003.jpg"));
}

TEST_F(VrmlExport, TexturesLieBesideTheFileThatALinkLeadsTo)
{
    const auto archive = folder / "Archive";
    std::filesystem::create_directory(archive);
    // The target is relative to the link's folder and does not exist yet. Textures are named after
    // the target, hence hous and not late.
    std::filesystem::create_symlink("Archive/house.wrl", folder / "latest.wrl");
    const auto before = folder.Names();
    // The first export makes the file that the link names, the second replaces it.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Write("latest.wrl"));
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "latest.wrl"));
        const auto textures = TextureNamesIn(ReadWholeFile(archive / "house.wrl"));
        ASSERT_THAT(textures, ElementsAre("hous0002.jpg", "hous0003.jpg"));
        for (const auto& texture : textures)
            EXPECT_TRUE(FileExists(archive / texture)) << texture;
        EXPECT_EQ(folder.Names(), before);
    }
}

TEST_F(VrmlExport, AWriteProtectedTextureOfAnEarlierExportIsKeptAndTheNewOneNamedAnew)
{
    Export("house.wrl");
    const auto protectedTexture = folder / "hous0003.jpg";
    const std::string earlier = ReadWholeFile(protectedTexture);
    std::filesystem::permissions(protectedTexture, std::filesystem::perms::owner_read);
    options.extractorOrder = {2};
    EXPECT_THAT(TextureNamesIn(Export("house.wrl")), ElementsAre("hous0002.jpg", "house_0003.jpg"));
    EXPECT_EQ(ReadWholeFile(protectedTexture), earlier);
    EXPECT_TRUE(FileExists(folder / "house_0003.jpg"));
}

TEST_F(VrmlExport, AStopAFullDiskOrARefusalLeavesTheEarlierFileAndItsTextures)
{
    options.textureQuality = 0.1;
    Export("house.wrl");
    options.extractorOrder = {2};
    // This first run loads photograph 2, so that the steps counted next match those of the runs
    // below. Steps spent on loading would raise the count, and the last stops might never be
    // reached.
    Export("warm.wrl");
    int lastStep = 0;
    {
        const ScriptedProgress progress;
        Export("warm.wrl");
        lastStep = progress.steps;
    }
    const auto before = FolderContents(folder);

    for (int stopAt = 1; stopAt <= lastStep; ++stopAt) {
        ScriptedProgress progress;
        progress.quitWhen = [&](const Progress&) { return progress.steps >= stopAt; };
        // Odd stops interrupt the replacing of an export, even ones the making of a new file, so
        // the final comparison shows losses as well as leftovers.
        EXPECT_THROW(Write(stopAt % 2 ? "house.wrl" : "new.wrl"), UserTerminatedException);
    }
    {
        // The VRML file would fit; its textures do not.
        options.textureQuality = 5.0;
        const ScopedFullDisk disk(2000);
        EXPECT_THROW(Write("house.wrl"), FileException);
    }
    options.faceModeOthers = FaceMode::DoNotExport;
    // With no faces to export, the refusal is a false result and not an exception.
    EXPECT_FALSE(Write("house.wrl"));
    EXPECT_EQ(FolderContents(folder), before);
}

} // namespace
} // namespace quintor

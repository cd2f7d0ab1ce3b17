// make_example FOLDER
//
// Writes the example project that `scripts/run --example` opens: six photographs of a textured gabled house of 6 x 8 m,
// eaves at 3 m and ridge at 5 m, rendered through the true stations of the synthetic scene generator, and the project
// house.qnp with every corner marked on every photograph, referenced, joined by lines and surfaces, and the stations
// placed roughly, as a user would leave them before the first Process.

#include "model/files/project_file.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/environment.h"
#include "support/scenes/house_pictures.h"

#include <QImage>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace quintor {
namespace {

constexpr int imageWidth = 2400;
constexpr int imageHeight = 1600;

/// Renders one photograph into its file. What went wrong, or nothing.
std::string WritePhotograph(const SyntheticScene& scene, int photo, const std::filesystem::path& file)
{
    try {
        const HousePicture rendered = RenderHousePhotograph(scene, photo);
        const QImage picture(reinterpret_cast<const uchar*>(rendered.pixels.data()), rendered.width, rendered.height,
                             QImage::Format_RGB32);
        if (!picture.save(QString::fromStdString(file), "JPEG", 92))
            return "cannot write " + file.string();
        return {};
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

int MakeExample(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    SceneOptions options = ExampleHouseScene(imageWidth, imageHeight);
    options.imageFolder = std::filesystem::absolute(folder);
    const SyntheticScene scene = MakeScene(options);
    // What the Open dialog shows of it, and what heads its exports.
    scene.project->SetDescription("Example: a gabled house of 6 x 8 m, photographed from six stations");
    // The photographs are rendered side by side, one thread each; the project is touched only here.
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < scene.input.photos.size(); ++i) {
        Photograph& photograph = *scene.project->GetPhotoCollection()[static_cast<int>(i)];
        files.push_back(std::filesystem::path(photograph.GetFileName()).replace_extension("jpg"));
        photograph.SetFileName(files.back());
    }
    std::vector<std::string> failures(files.size());
    {
        std::vector<std::jthread> renderers;
        for (std::size_t i = 0; i < files.size(); ++i)
            renderers.emplace_back([&, i] { failures[i] = WritePhotograph(scene, static_cast<int>(i), files[i]); });
    }
    for (const std::string& failure : failures)
        if (!failure.empty()) {
            std::fprintf(stderr, "make_example: %s\n", failure.c_str());
            return 1;
        }
    WriteProjectFile(*scene.project, folder / "house.qnp");
    return 0;
}

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: make_example FOLDER\n", stderr);
        return 2;
    }
    try {
        const quintor::FreshAccount account;
        return quintor::MakeExample(argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_example: %s\n", failure.what());
        return 1;
    }
}

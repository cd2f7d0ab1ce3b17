// Fills the strip of the import dialog from a folder of forty 24-megapixel JPEG files: first from the photographs, then
// from their chips.

#include "imaging/image_file.h"
#include "photo/dialogs/photo_thumbnails.h"
#include "support/busy_photographs.h"
#include "support/environment.h"
#include "support/peak_memory.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace quintor {
namespace {

// Both the number of files written and the number of thumbnails that each strip must end up with.
constexpr int photoCount = 40;

void WritePhotographs(const TemporaryFolder& folder)
{
    std::vector<std::filesystem::path> files;
    // Numbering starts at 1, giving "IMG 1.JPG" to "IMG 40.JPG"; FillStrip takes the size of "IMG
    // 1.JPG" by name.
    for (int number = 1; number <= photoCount; ++number)
        files.push_back(folder / ("IMG " + std::to_string(number) + ".JPG"));
    WriteBusyPhotographs(files);
}

void FillStrip(benchmark::State& state, const std::filesystem::path& folder)
{
    const PeakWatch peak;
    for ([[maybe_unused]] auto iteration : state) {
        // Listing the folder and building the strip fall inside the timed loop, so they count
        // towards the result.
        std::vector<PhotoEntry> entries;
        for (const auto& file : ImageFile::ListDirectory(folder))
            entries.push_back({file});
        ThumbGroup strip({380, 360});
        ShowThumbnails(strip, entries);
        // Renders the widget into a pixmap, which is dropped, so painting is timed without showing
        // a window.
        strip.grab();
        if (strip.GetThumbNails().size() != photoCount)
            state.SkipWithError("thumbnails are missing");
    }
    // The size of one photograph, not of the folder, in decimal megabytes: 12,500,000 bytes give
    // 12.5.
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(folder / "IMG 1.JPG")) / 1e6;
    state.counters["peak_MB"] = peak.PeakMegabytes();
}

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    const quintor::FreshAccount account;
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const quintor::TemporaryFolder folder;
    quintor::WritePhotographs(folder);
    // Both names run the same function on the same folder, in this order. A single iteration each
    // keeps the first run from being averaged with repeats that find the chips already there.
    for (const char* name : {"FillStrip/FirstTime", "FillStrip/SecondTime"})
        benchmark::RegisterBenchmark(name, quintor::FillStrip, folder.Path())
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
}

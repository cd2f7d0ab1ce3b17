// Fills the strip of the import dialog from a folder of forty 24-megapixel JPEG files: first from the photographs, then
// from their chips.

#include "imaging/image_file.h"
#include "photo/dialogs/photo_thumbnails.h"
#include "support/environment.h"
#include "support/peak_memory.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <random>

namespace quintor {
namespace {

constexpr int photoCount = 40;

/// Decoding time goes with the size of the file, so the picture has enough noise to be as large as a camera's.
void WritePhotographs(const TemporaryFolder& folder)
{
    QImage picture(6000, 4000, QImage::Format_RGB888);
    std::minstd_rand random(1);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int i = 0; i < 3 * picture.width(); ++i)
            line[i] = static_cast<uchar>((i / 100 + y / (20 + 10 * (i % 3))) % 200 + random() % 24);
    }
    const auto first = folder / "IMG 1.JPG";
    picture.save(QString::fromStdString(first.string()), "jpeg", 94);
    for (int number = 2; number <= photoCount; ++number)
        std::filesystem::copy(first, folder / ("IMG " + std::to_string(number) + ".JPG"));
}

void FillStrip(benchmark::State& state, const std::filesystem::path& folder)
{
    for ([[maybe_unused]] auto iteration : state) {
        std::vector<PhotoEntry> entries;
        for (const auto& file : ImageFile::ListDirectory(folder))
            entries.push_back({file});
        ThumbGroup strip({380, 360});
        ShowThumbnails(strip, entries);
        strip.grab();
        if (strip.GetThumbNails().size() != photoCount)
            state.SkipWithError("thumbnails are missing");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(folder / "IMG 1.JPG")) / 1e6;
    state.counters["peak_MB"] = PeakMegabytes();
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
    for (const char* name : {"FillStrip/FirstTime", "FillStrip/SecondTime"})
        benchmark::RegisterBenchmark(name, quintor::FillStrip, folder.Path())
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
}

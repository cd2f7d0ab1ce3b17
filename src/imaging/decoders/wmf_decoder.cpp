#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/bounded_process.h"
#include "imaging/decoders/decoder.h"
#include "imaging/decoders/magick_setup.h"
#include "imaging/decoders/wmf_records.h"
#include "imaging/wmf_drawer/drawer_protocol.h"

#include <QFile>

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quintor {
namespace {

using namespace std::chrono_literals;

/// WMF sizes are counted at this many dots an inch.
constexpr double wmfDensity = 72.0;
/// A WMF drawing that costs too much at the size of a thumbnail is refused.
constexpr std::int64_t thumbnailPixels = 80 * 60;
/// A drawing, or the walk of its records that finds its frame, ends after this much of the processor however far it
/// got, and after three times as long of a busy machine's time.
constexpr std::chrono::milliseconds drawingTime = 4s;
constexpr std::chrono::milliseconds drawingTimeWhenBusy = 3 * drawingTime;
/// The drawer's memory beside the pixels of its frame, and what it holds for each pixel: the library's own pixels, the
/// picture made of them and the canvas of its drawing.
constexpr std::int64_t drawerBaseBytes = std::int64_t{512} << 20;
constexpr std::int64_t drawerBytesPerPixel = 3 * libraryBytesPerPixel;

/// The drawing's part of the "Read File" stage, and turning its pixels into a picture the rest. The library says
/// nothing while it draws, so the drawing's part steps with its time: most of it over the time that the estimate gives,
/// the rest over what remains of the budget, so that the stage steps at every look at the drawer and a stop is seen.
constexpr double drawingShare = 0.5;
constexpr double estimatedShare = 0.8;
constexpr std::int64_t stageParts = 1'000'000;
/// What starting the drawer takes beside its drawing.
constexpr double drawerStartSeconds = 0.05;

int ToInt(std::uint32_t value)
{
    return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
}

/// The library draws the records in a drawer of ours, which is ended at a stop, at its time budget and at its memory
/// cap: no record that the estimate of their cost misses can keep a read from its budget, or a stop from the reader.
/// The estimate chooses the frame, and refuses a drawing that it finds too costly even for a thumbnail.
class WmfDecoder final : public Decoder {
public:
    WmfDecoder(QFile& file, ReadingProgress& progress) : file(file), progress(progress) {}

    ImageInfo ReadInfo() override
    {
        // Before the library walks the records too, which costs it memory that grows with them.
        drawing = WalkWmfRecords(file);
        if (!GetWmfPixelBudget(drawing, 0))
            throw CostlyImage{};
        BoundedProcess drawer(wmf_drawer::programName, {"size", std::to_string(drawerBaseBytes)}, Input(),
                              {drawingTime, drawingTimeWhenBusy, drawerBaseBytes});
        const wmf_drawer::DrawnFrame frame = ReadFrame(drawer, [](double) {});
        Finish(drawer);
        info.size = QSize(ToInt(frame.width), ToInt(frame.height));
        if (std::max(frame.width, frame.height) > maxPictureSide)
            throw DamagedImage{};
        // Refused when it costs too much at the size of a thumbnail, or at its own where that is smaller.
        const std::int64_t pixels = std::int64_t{info.size.width()} * info.size.height();
        const std::optional<std::int64_t> budget = GetWmfPixelBudget(drawing, std::min(pixels, thumbnailPixels));
        if (!budget)
            throw CostlyImage{};
        maxPixels = *budget;
        return info;
    }

    /// Within a pixel of the size asked for, which the caller then scales: up, where the drawing would cost too much
    /// at the size wanted.
    QImage Decode(QSize wantedSize) override
    {
        const QSize size = WithinBudget(wantedSize.isEmpty() ? info.size : wantedSize);
        const std::int64_t pixels = std::int64_t{size.width() + 1} * (size.height() + 1);
        const std::int64_t maxBytes = drawerBaseBytes + drawerBytesPerPixel * pixels;
        const std::string density = fmt::format("{}x{}", wmfDensity * size.width() / info.size.width(),
                                                wmfDensity * size.height() / info.size.height());
        BoundedProcess drawer(wmf_drawer::programName, {"draw", std::to_string(maxBytes), density}, Input(),
                              {drawingTime, drawingTimeWhenBusy, maxBytes});
        const double budget = std::chrono::duration<double>(drawingTimeWhenBusy).count();
        const double expected = std::min(drawerStartSeconds + EstimateWmfSeconds(drawing, static_cast<double>(pixels)),
                                         estimatedShare * budget);
        const auto waiting = [&](double seconds) {
            const double spent = seconds < expected ? estimatedShare * seconds / expected
                                                    : estimatedShare + (1.0 - estimatedShare) * (seconds - expected) /
                                                                           (budget - expected);
            progress.Report(std::llround(drawingShare * std::min(spent, 1.0) * stageParts), stageParts);
        };
        const wmf_drawer::DrawnFrame frame = ReadFrame(drawer, waiting);
        if (frame.width == 0 || frame.height == 0 || frame.width > static_cast<std::uint32_t>(size.width()) + 1 ||
            frame.height > static_cast<std::uint32_t>(size.height()) + 1)
            throw DamagedImage{};
        const bool grey = frame.grey != 0;
        QImage picture = Allocated(
            QImage(ToInt(frame.width), ToInt(frame.height), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
        const auto rowBytes = static_cast<std::size_t>(picture.width()) * (grey ? 1 : 4);
        for (int row = 0; row < picture.height(); ++row) {
            const std::span line(reinterpret_cast<std::byte*>(picture.scanLine(row)), rowBytes);
            Expect(drawer, drawer.Read(line, waiting));
            const double done = drawingShare + (1.0 - drawingShare) * (row + 1) / picture.height();
            progress.Report(std::llround(done * stageParts), stageParts);
        }
        Finish(drawer);
        return picture;
    }

private:
    /// The open file itself, which the drawer opens again for reading of its own.
    std::filesystem::path Input() const
    {
        return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(file.handle());
    }

    /// Throws for a drawer that passed a limit, or that ended before it gave all that was asked.
    static void Expect(BoundedProcess& drawer, BoundedProcess::Outcome outcome)
    {
        switch (outcome) {
        case BoundedProcess::Outcome::Done: return;
        case BoundedProcess::Outcome::OverTime:
        case BoundedProcess::Outcome::OverMemory: throw CostlyImage{};
        case BoundedProcess::Outcome::Ended: break;
        }
        Finish(drawer);
        throw DamagedImage{};
    }

    static wmf_drawer::DrawnFrame ReadFrame(BoundedProcess& drawer, const std::function<void(double)>& waiting)
    {
        wmf_drawer::DrawnFrame frame;
        Expect(drawer, drawer.Read(std::as_writable_bytes(std::span(&frame, 1)), waiting));
        return frame;
    }

    /// After all its output: throws unless the drawer says that it drew.
    static void Finish(BoundedProcess& drawer)
    {
        const std::optional<int> exit = drawer.Finish();
        if (exit == static_cast<int>(wmf_drawer::Exit::TooCostly))
            throw CostlyImage{};
        if (exit != static_cast<int>(wmf_drawer::Exit::Drawn))
            throw DamagedImage{};
    }

    /// `size`, or as much less in both directions as keeps the drawing within its budget.
    QSize WithinBudget(QSize size) const
    {
        const double pixels = static_cast<double>(size.width()) * size.height();
        if (pixels <= static_cast<double>(maxPixels))
            return size;
        const double scale = std::sqrt(static_cast<double>(maxPixels) / pixels);
        return QSize(std::max(1, static_cast<int>(size.width() * scale)),
                     std::max(1, static_cast<int>(size.height() * scale)));
    }

    QFile& file;
    ReadingProgress& progress;
    ImageInfo info;
    WmfWork drawing;
    /// The most pixels that the drawing may be drawn at.
    std::int64_t maxPixels = 0;
};

} // namespace

std::unique_ptr<Decoder> MakeWmfDecoder(QFile& file, ReadingProgress& progress)
{
    return std::make_unique<WmfDecoder>(file, progress);
}

} // namespace quintor

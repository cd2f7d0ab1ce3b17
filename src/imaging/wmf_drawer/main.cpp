// Draws a WMF picture for the reader of photographs, in a process of its own. The library's drawing reports little and
// bounds neither its time nor its memory, whatever the records, so the reader keeps its stop, its time budget and its
// memory cap by ending this process (drawer_protocol.h).

#include "imaging/decoders/magick_setup.h"
#include "imaging/decoders/samples.h"
#include "imaging/wmf_drawer/drawer_protocol.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace quintor::wmf_drawer {

[[noreturn]] void End(Exit exit)
{
    // Nothing to tidy that the system does not free at once.
    std::fflush(stdout);
    std::_Exit(static_cast<int>(exit));
}

namespace {

/// The address space beyond the pixels: the libraries, the stacks and what the library holds besides its pixels.
constexpr std::int64_t addressSpaceBeyondPixels = std::int64_t{1} << 30;

/// Beyond the library's own limits. A sanitized build would reserve terabytes of address space, and have only the
/// reader's watch of its resident memory for a cap.
void LimitAddressSpace(std::int64_t maxBytes)
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const auto limit = static_cast<rlim_t>(maxBytes + addressSpaceBeyondPixels);
    const rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
#else
    static_cast<void>(maxBytes);
#endif
}

void IgnoreReport(MagickLib::ExceptionType, const char*, const char*) {}

struct ImageDeleter {
    void operator()(MagickLib::Image* image) const { MagickLib::DestroyImageList(image); }
};

struct InfoDeleter {
    void operator()(MagickLib::ImageInfo* info) const { MagickLib::DestroyImageInfo(info); }
};

void Write(const void* data, std::size_t size)
{
    if (std::fwrite(data, 1, size, stdout) != size)
        End(Exit::Damaged);
}

/// The frame, and for a drawing its rows.
void WriteDrawing(MagickLib::Image& image, bool ping)
{
    MagickLib::ExceptionInfo problem;
    MagickLib::GetExceptionInfo(&problem);
    if (!ping && image.colorspace != MagickLib::RGBColorspace &&
        !MagickLib::TransformColorspace(&image, MagickLib::RGBColorspace))
        End(Exit::Damaged);
    const bool grey = !ping && MagickLib::IsGrayImage(&image, &problem) != MagickFalse;
    const DrawnFrame frame{static_cast<std::uint32_t>(image.columns), static_cast<std::uint32_t>(image.rows),
                           grey ? 1U : 0U};
    Write(&frame, sizeof frame);
    if (ping)
        return;
    std::vector<std::uint8_t> bytes(grey ? frame.width : 0);
    std::vector<std::uint32_t> colours(grey ? 0 : frame.width);
    for (std::uint32_t row = 0; row < frame.height; ++row) {
        const MagickLib::PixelPacket* pixels = MagickLib::AcquireImagePixels(&image, 0, row, frame.width, 1, &problem);
        if (pixels == nullptr)
            End(Exit::Damaged);
        for (std::uint32_t column = 0; column < frame.width; ++column) {
            const MagickLib::PixelPacket& pixel = pixels[column];
            if (grey)
                bytes[column] = ToByte(pixel.red);
            else
                colours[column] = 0xff000000U | std::uint32_t{ToByte(pixel.red)} << 16 |
                                  std::uint32_t{ToByte(pixel.green)} << 8 | ToByte(pixel.blue);
        }
        if (grey)
            Write(bytes.data(), bytes.size());
        else
            Write(colours.data(), colours.size() * sizeof(std::uint32_t));
    }
}

int Run(int argumentCount, char** arguments)
{
    const std::string_view mode = argumentCount > 1 ? arguments[1] : "";
    const bool ping = mode == "size";
    std::int64_t maxBytes = 0;
    const std::string_view bytes = argumentCount > 2 ? arguments[2] : "";
    if ((!ping && (mode != "draw" || argumentCount != 4)) || (ping && argumentCount != 3) ||
        std::from_chars(bytes.data(), bytes.data() + bytes.size(), maxBytes).ptr != bytes.data() + bytes.size() ||
        maxBytes <= 0)
        return static_cast<int>(Exit::Usage);

    // A reader that dies takes its drawing with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    LimitAddressSpace(maxBytes);
    StartMagick(maxBytes);
    MagickLib::SetErrorHandler(IgnoreReport);
    MagickLib::SetWarningHandler(IgnoreReport);
    // Its parallel loops over the rows of every mask and shape wait for one another longer than they work.
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);

    const std::unique_ptr<MagickLib::ImageInfo, InfoDeleter> settings(MagickLib::CloneImageInfo(nullptr));
    // Forced, and with a name that is only the coder, which the library would otherwise read a meaning into.
    std::snprintf(settings->magick, sizeof settings->magick, "%s", "WMF");
    std::snprintf(settings->filename, sizeof settings->filename, "%s", "WMF:");
    settings->affirm = MagickTrue;
    settings->ping = ping ? MagickTrue : MagickFalse;
    settings->file = stdin;
    if (!ping) {
        settings->density = MagickLib::AllocateString(arguments[3]);
        if (settings->density == nullptr)
            return static_cast<int>(Exit::TooCostly);
    }
    MagickLib::ExceptionInfo problem;
    MagickLib::GetExceptionInfo(&problem);
    const std::unique_ptr<MagickLib::Image, ImageDeleter> image(MagickLib::ReadImage(settings.get(), &problem));
    settings->file = nullptr;
    if (MeansLackOfMemory(problem.severity))
        End(Exit::TooCostly);
    if (MeansDamage(problem.severity) || !image)
        End(Exit::Damaged);
    WriteDrawing(*image, ping);
    End(Exit::Drawn);
}

} // namespace
} // namespace quintor::wmf_drawer

int main(int argumentCount, char** arguments)
{
    try {
        return quintor::wmf_drawer::Run(argumentCount, arguments);
    } catch (const std::bad_alloc&) {
        quintor::wmf_drawer::End(quintor::wmf_drawer::Exit::TooCostly);
    }
}

#pragma once

#include "imaging/decoders/picture_limits.h"
#include "imaging/image_file.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class QFile;
class QIODevice;

namespace quintor {

enum class ImageType { Tga, Tiff, Gif, Pcx, Dcx, Wmf, Pict, Bmp, Jpeg, PhotoCD, Psd, Dib, Iff };

/// Thrown for a sound picture that would take longer to draw, or more memory, than a read may. Like `DamagedImage`, it
/// does not leave this folder.
struct CostlyImage : std::exception {};

/// Reads one picture from an open device. Both operations throw `DamagedImage` or `std::bad_alloc`, and the drawing of
/// a WMF picture `CostlyImage`.
///
/// `ReadInfo` reads no more of the device than the header needs, so that a picture can be refused before its pixels are
/// read; of a picture of run-length codes or of drawing records, it may walk over those too, which allocates nothing.
/// `Decode` then reads the device as it goes, never all at once: the "Read File" stage steps by the bytes read, and a
/// stop arrives as the end of the device. Data that end before the picture does, or a picture that could be read only
/// in part, throw `DamagedImage`, never a partly filled picture. At its peak a decoder holds no more than
/// `GetPeakBytesPerPixel` (image_type.h) for each pixel of the picture that the header announces.
class Decoder {
public:
    virtual ~Decoder() = default;

    /// Called once, before `Decode`. Allocates no pixels.
    virtual ImageInfo ReadInfo() = 0;
    /// The picture in any format. A decoder that can save work by it returns `wantedSize`, the others the full size.
    virtual QImage Decode(QSize wantedSize) = 0;
};

/// The "Read File" stage, for a library that reads the file by itself rather than through the device.
class ReadingProgress {
public:
    virtual ~ReadingProgress() = default;
    /// That `done` of `total` parts of the picture have been read. Throws `UserTerminatedException` once the user has
    /// quit; it must not cross the library, so catch it there and throw it again afterwards.
    virtual void Report(std::int64_t done, std::int64_t total) = 0;
    /// Lets the bytes read from the device step only the first `share` (0 to 1) of the stage from now on, for a decoder
    /// that reads them all before it makes its first row and reports its rows as the rest. Else they step all of it.
    virtual void ShareBytes(double share) { static_cast<void>(share); }
};

/// Reports the rows as it decodes them, and a stop ends the decoding between two rows.
std::unique_ptr<Decoder> MakeJpegDecoder(QIODevice& device, ReadingProgress& progress);
/// `format` is Qt's name of the type.
std::unique_ptr<Decoder> MakeQtDecoder(QIODevice& device, const char* format);
/// For TIFF, TGA, PCX, DCX and PICT. The library reads the open file itself and never learns its name.
std::unique_ptr<Decoder> MakeMagickDecoder(QFile& file, ImageType type, ReadingProgress& progress);
/// Draws in a process of its own, which a stop, a time budget of a few seconds and a memory cap end.
std::unique_ptr<Decoder> MakeWmfDecoder(QFile& file, ReadingProgress& progress);
/// Starts a thread that runs `work`, or throws `std::system_error` when the system starts no more.
using ThreadStarter = std::function<std::jthread(std::function<void()> work)>;
std::jthread StartThread(std::function<void()> work);
/// Decodes the common layouts with libtiff, on threads that `start` gives for a large picture, and gives the others to
/// GraphicsMagick. When no thread starts, the calling thread decodes the picture alone.
std::unique_ptr<Decoder> MakeTiffDecoder(QFile& file, ReadingProgress& progress,
                                         const ThreadStarter& start = StartThread);
std::unique_ptr<Decoder> MakePhotoCDDecoder(QFile& file, SubImage subImage, ReadingProgress& progress);
std::unique_ptr<Decoder> MakePsdDecoder(QIODevice& device);
std::unique_ptr<Decoder> MakeIffDecoder(QIODevice& device);

} // namespace quintor

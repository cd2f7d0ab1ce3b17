#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <optional>

class QIODevice;

namespace quintor {

/// How far the coded data of JPEG and GIF files reach. Their decoders would take data that end before the picture does
/// for a whole picture, grey or black below the end, whenever the file itself goes on: a file cut short and closed by
/// a repair tool, padded to its length, or with a header that claims more than its data hold. These tell such a file.

/// Where the coded data of a JPEG file start: its first start-of-scan marker, found by passing over the segments
/// before it, which hold thumbnails and comments rather than pixels. Nothing when the segments cannot be followed.
/// Leaves the device where it was.
std::optional<qint64> FindJpegScan(QIODevice& device);

/// Where the first picture of a GIF file lies on its screen, and whether its rows are stored interlaced: every eighth
/// from the first, every eighth from the fifth, every fourth from the third, then every second from the second.
struct GifPicture {
    QRect frame;
    bool interlaced = false;
    /// Of the byte of flags that says so, from the start of the file.
    qint64 flagsOffset = 0;
};

/// Reads the device from its start; nothing when its blocks cannot be followed up to the first picture.
std::optional<GifPicture> FindFirstGifPicture(QIODevice& device);

/// Whether the coded data of the first picture of a GIF file fill all its pixels, and that picture gives pixels to the
/// screen of `screen`, the size that Qt shows, of which it may cover a part. Reads the device from its start; a file
/// whose blocks cannot be followed up to that picture has none.
bool FillsFirstGifPicture(QIODevice& device, QSize screen);

} // namespace quintor

#pragma once

#include "imaging/image_file.h"

#include <QImage>

#include <memory>

class QIODevice;

namespace quintor {

/// Reads one picture from an open device. Both operations throw `DamagedImage` or `std::bad_alloc`.
class Decoder {
public:
    virtual ~Decoder() = default;

    /// Called once, before `Decode`. Allocates no pixels.
    virtual ImageInfo ReadInfo() = 0;
    /// The picture in any format. A decoder that can save work by it returns `wantedSize`, the others the full size.
    virtual QImage Decode(QSize wantedSize) = 0;
};

/// `format` is Qt's name of the type.
std::unique_ptr<Decoder> MakeQtDecoder(QIODevice& device, const char* format);
/// `coder` is GraphicsMagick's name of the type.
std::unique_ptr<Decoder> MakeMagickDecoder(QIODevice& device, const char* coder);
std::unique_ptr<Decoder> MakePhotoCDDecoder(QIODevice& device, SubImage subImage);
std::unique_ptr<Decoder> MakePsdDecoder(QIODevice& device);
std::unique_ptr<Decoder> MakeIffDecoder(QIODevice& device);

} // namespace quintor

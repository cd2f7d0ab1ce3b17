#pragma once

#include <QImage>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quintor {

class Enhancement;

/// The pixels of a photograph, of a reduced copy of it or of a texture: 8-bit grey or colour, never a palette and never
/// transparent. Row 0 is the top row. Copies share their pixels until one of them is changed.
///
/// Pixels go in and out as `QRgb`; those of a grey image have three equal components. Every operation that needs memory
/// throws `std::bad_alloc` when there is none. See `ImageFile` for reading and `ImageCache` for sharing.
class Image {
public:
    /// A black image: grey when `eightBit`, else colour.
    Image(int width, int height, bool eightBit);
    /// Converts a picture of any format, which must not be null. Grey formats and grey palettes give a grey image.
    explicit Image(QImage picture);
    /// A copy of a part of `source`. The rectangle is moved and cut to hold at least one pixel of it.
    Image(const Image& source, const QRect& part);

    QSize GetSize() const { return pixels.size(); }
    bool IsGreyScale() const { return pixels.format() == QImage::Format_Grayscale8; }
    int GetBitsPerPixel() const { return IsGreyScale() ? 8 : 24; }
    /// For drawing: `Format_Grayscale8` or `Format_RGB32`.
    const QImage& GetPixels() const { return pixels; }

    /// Empty for a row outside the image.
    std::vector<QRgb> GetRow(int row) const;
    /// Does nothing for a row outside the image. `colours` holds one value for each column.
    void PutRow(int row, std::span<const QRgb> colours);

    /// Without `interpolate`, the pixel (floor x, floor y), or nothing outside the image. With it, always a value: the
    /// bilinear blend of that pixel and its right and lower neighbours, of which those outside count as black.
    std::optional<QRgb> SamplePixel(double x, double y, bool interpolate) const;

    /// The whole picture, smoothly scaled to `size`.
    [[nodiscard]] Image ScaledCopy(QSize size) const;
    /// Replaces each pixel by the mean of its 3 x 3 neighbourhood.
    void Smooth();
    /// Each amount is clamped to -127..127.
    void AdjustBrightnessContrast(int contrast, int brightness);
    void Enhance(const Enhancement& enhancement);

    /// The bytes of a JPEG file of quality 95.
    std::string EncodeJpeg() const;
    /// Writes that JPEG file. A failure throws `FileException` and leaves what was there before.
    void Save(const std::filesystem::path& path) const;

private:
    QImage pixels;
};

} // namespace quintor

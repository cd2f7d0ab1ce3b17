/*
 * Keeps a picture as 8-bit grey or 32-bit colour pixels, and samples, scales, filters and encodes
 * it. Pictures from outside are converted to one of the two formats on construction, and later
 * steps branch on which one it is. QImage copies share their pixels, so the methods that write in
 * place unshare them first.
 */
#include "imaging/image.h"

#include "core/check.h"
#include "core/errors.h"
#include "core/files.h"
#include "imaging/allocated.h"
#include "imaging/colour_rows.h"
#include "imaging/enhancement.h"

#include <QBuffer>
#include <QColorSpace>

#include <algorithm>
#include <cmath>
#include <concepts>

namespace quintor {
namespace {

bool HasGreyFormat(const QImage& picture)
{
    if (picture.format() == QImage::Format_Grayscale8 || picture.format() == QImage::Format_Grayscale16)
        return true;
    // A picture with a palette is grey when its whole palette is; one without a palette, such as a
    // 32-bit picture, stays colour even if each of its pixels is grey.
    return picture.colorCount() > 0 && picture.allGray();
}

QImage Converted(QImage picture, bool grey)
{
    // With a colour profile attached, converting would change the values.
    picture.setColorSpace({});
    return Allocated(std::move(picture).convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
}

/// Stops sharing the pixels, so that they can be written.
void Unshare(QImage& pixels)
{
    // Writing through `scanLine` would detach by itself; copying here first passes the new picture
    // through `Allocated`.
    if (!pixels.isDetached())
        pixels = Allocated(pixels.copy());
}

QRgb PixelAt(const QImage& pixels, int x, int y)
{
    if (pixels.format() == QImage::Format_Grayscale8) {
        const uchar grey = pixels.constScanLine(y)[x];
        return qRgb(grey, grey, grey);
    }
    return LoadColour(pixels, x, y);
}

/// qRed, qGreen or qBlue.
using Component = int (*)(QRgb);

/// The colour whose three components `compute` gives.
template <std::invocable<Component> Compute>
QRgb MakeColour(const Compute& compute)
{
    return qRgb(compute(Component{qRed}), compute(Component{qGreen}), compute(Component{qBlue}));
}

} // namespace

Image::Image(int width, int height, bool eightBit)
{
    QUINTOR_CHECK(width > 0 && height > 0);
    pixels = Allocated(QImage(width, height, eightBit ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
    // QImage leaves new pixels uninitialised.
    pixels.fill(Qt::black);
}

Image::Image(QImage picture)
{
    QUINTOR_CHECK(!picture.isNull());
    // Asked before `picture` is moved from.
    const bool grey = HasGreyFormat(picture);
    pixels = Converted(std::move(picture), grey);
}

Image::Image(const Image& source, const QRect& part)
{
    const QSize size = source.GetSize();
    // The corner is moved inside the source first, then the size is cut to what remains, at least
    // one pixel: in a source 100 wide, x 90 and width 30 give width 10.
    const int x = std::clamp(part.x(), 0, size.width() - 1);
    const int y = std::clamp(part.y(), 0, size.height() - 1);
    const int width = std::clamp(part.width(), 1, size.width() - x);
    const int height = std::clamp(part.height(), 1, size.height() - y);
    pixels = Allocated(source.pixels.copy(x, y, width, height));
}

std::vector<QRgb> Image::GetRow(int row) const
{
    if (row < 0 || row >= pixels.height())
        return {};
    std::vector<QRgb> colours(pixels.width());
    if (IsGreyScale()) {
        for (int x = 0; x < pixels.width(); ++x)
            colours[x] = PixelAt(pixels, x, row);
    } else {
        LoadColours(pixels, row, colours);
    }
    return colours;
}

void Image::PutRow(int row, std::span<const QRgb> colours)
{
    // Comes before the test of the row, so the count must match even for a row outside the
    // picture, which is then ignored.
    QUINTOR_CHECK(std::ssize(colours) == pixels.width());
    if (row < 0 || row >= pixels.height())
        return;
    Unshare(pixels);
    // Colours are reduced to their weighted grey: pure red is stored as 255 * 11 / 32 = 87.
    if (IsGreyScale()) {
        std::ranges::transform(colours, pixels.scanLine(row),
                               [](QRgb colour) { return static_cast<uchar>(qGray(colour)); });
        return;
    }
    std::vector<QRgb> opaque(colours.size());
    // Format_RGB32 expects the top byte to be 0xff, whatever alpha the caller gave.
    std::ranges::transform(colours, opaque.begin(), [](QRgb colour) { return colour | ~RGB_MASK; });
    StoreColours(pixels, row, opaque);
}

std::optional<QRgb> Image::SamplePixel(double x, double y, bool interpolate) const
{
    constexpr QRgb black = qRgb(0, 0, 0);
    const auto nearest = [this](double column, double row) -> std::optional<QRgb> {
        // Compared as doubles before the cast: -0.5 is outside instead of truncating to column 0,
        // and NaN or a huge value never reaches the conversion to int.
        if (column >= 0.0 && row >= 0.0 && column < pixels.width() && row < pixels.height())
            return PixelAt(pixels, static_cast<int>(column), static_cast<int>(row));
        return std::nullopt;
    };
    if (!interpolate)
        return nearest(x, y);
    // An infinite or NaN position would make the fractions below NaN, which cannot be converted to
    // int.
    if (!std::isfinite(x) || !std::isfinite(y))
        return black;

    const double x0 = std::floor(x);
    const double y0 = std::floor(y);
    const double fx = x - x0;
    const double fy = y - y0;
    // Neighbours outside the picture count as black, so interpolation fades out at the borders
    // and, unlike the nearest pixel, always gives a colour.
    const QRgb topLeft = nearest(x0, y0).value_or(black);
    const QRgb topRight = nearest(x0 + 1.0, y0).value_or(black);
    const QRgb bottomLeft = nearest(x0, y0 + 1.0).value_or(black);
    const QRgb bottomRight = nearest(x0 + 1.0, y0 + 1.0).value_or(black);
    return MakeColour([&](Component component) {
        const int p00 = component(topLeft);
        const int p10 = component(topRight);
        const int p01 = component(bottomLeft);
        const int p11 = component(bottomRight);
        // Bilinear: half a column past the last one of a white picture, on a whole row, this gives
        // 255 - 255 * 0.5 = 127.
        return static_cast<int>(p00 + (p10 - p00) * fx + (p01 - p00) * fy + fy * fx * (p00 + p11 - p01 - p10));
    });
}

Image Image::ScaledCopy(QSize size) const
{
    QUINTOR_CHECK(!size.isEmpty());
    // Smooth scaling may return grey pixels in a colour format, which the constructor would take
    // for a colour picture, so the format is restored first.
    return Image(Converted(pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), IsGreyScale()));
}

void Image::Smooth()
{
    // Shares the pixels until the first `PutRow` unshares them; from then on this keeps the old
    // values, so rows already smoothed do not feed into the next ones.
    const QImage before = pixels;
    const int lastColumn = before.width() - 1;
    const int lastRow = before.height() - 1;
    std::vector<QRgb> colours(before.width());
    for (int y = 0; y <= lastRow; ++y) {
        for (int x = 0; x <= lastColumn; ++x) {
            colours[x] = MakeColour([&](Component component) {
                int sum = 0;
                // Beyond a border the nearest row or column is repeated, so there are nine samples
                // everywhere; a corner pixel counts four times in its own mean.
                for (const int row : {std::max(y - 1, 0), y, std::min(y + 1, lastRow)}) {
                    for (const int column : {std::max(x - 1, 0), x, std::min(x + 1, lastColumn)})
                        sum += component(PixelAt(before, column, row));
                }
                // Adding 4 rounds to the nearest: a sum of 13 gives 1, and 14 gives 2.
                return (sum + 4) / 9;
            });
        }
        PutRow(y, colours);
    }
}

void Image::AdjustBrightnessContrast(int contrast, int brightness)
{
    Enhance(Enhancement().Adjusted(contrast, brightness));
}

void Image::Enhance(const Enhancement& enhancement)
{
    // Returns before unsharing, so a neutral enhancement costs no copy of the pixels.
    if (enhancement.IsNeutral())
        return;
    Unshare(pixels);
    const auto width = static_cast<std::size_t>(pixels.width());
    std::vector<QRgb> colours(IsGreyScale() ? 0 : width);
    for (int y = 0; y < pixels.height(); ++y) {
        if (IsGreyScale()) {
            // Limited to the width, since QImage pads its rows to a multiple of four bytes.
            for (uchar& value : std::span(pixels.scanLine(y), width))
                value = enhancement(value);
            continue;
        }
        LoadColours(pixels, y, colours);
        for (QRgb& colour : colours)
            colour = qRgb(enhancement(qRed(colour)), enhancement(qGreen(colour)), enhancement(qBlue(colour)));
        StoreColours(pixels, y, colours);
    }
}

std::string Image::EncodeJpeg() const
{
    constexpr int quality = 95;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!pixels.save(&buffer, "jpeg", quality))
        throw FileException(FileException::Cause::Other, "cannot encode a JPEG picture");
    return buffer.data().toStdString();
}

void Image::Save(const std::filesystem::path& path) const
{
    // Encoding finishes before the write begins, so a picture that cannot be encoded leaves the
    // file at `path` untouched.
    WriteWholeFile(path, EncodeJpeg());
}

} // namespace quintor

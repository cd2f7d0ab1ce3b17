#pragma once

#include "core/errors.h"
#include "imaging/image.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <string>

namespace quintor {

inline std::filesystem::path Fixture(const std::string& extension)
{
    return std::filesystem::path(QUINTOR_IMAGE_FIXTURES) / ("corners." + extension);
}

/// Writes a picture of one colour in the type that the extension names.
inline std::filesystem::path WritePicture(const std::filesystem::path& path, QSize size,
                                          QRgb colour = qRgb(90, 120, 150))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string())));
    return path;
}

inline QRgb PixelOf(const Image& image, int x = 0, int y = 0)
{
    return image.GetPixels().pixel(x, y);
}

MATCHER_P2(IsColourNear, colour, tolerance, "")
{
    *result_listener << "(" << qRed(arg) << ", " << qGreen(arg) << ", " << qBlue(arg) << ")";
    return std::abs(qRed(arg) - qRed(colour)) <= tolerance && std::abs(qGreen(arg) - qGreen(colour)) <= tolerance &&
           std::abs(qBlue(arg) - qBlue(colour)) <= tolerance;
}

inline auto FailsWith(FileException::Cause cause)
{
    return testing::Throws<FileException>(testing::Property(&FileException::GetCause, cause));
}

/// The bytes cut short or with a few bits flipped, half of them in the header.
inline std::string Damaged(std::string bytes, std::mt19937& random)
{
    if (random() % 3 == 0)
        return bytes.substr(0, random() % bytes.size());
    for (unsigned flips = 1 + random() % 3; flips > 0; --flips) {
        char& byte = bytes[random() % (random() % 2 == 0 ? std::min<std::size_t>(64, bytes.size()) : bytes.size())];
        byte = static_cast<char>(byte ^ 1 << random() % 8);
    }
    return bytes;
}

} // namespace quintor

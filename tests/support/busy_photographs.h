#pragma once

// Photographs for timing: decoding time goes with the size of the file, so the picture has fine stripes and enough
// noise to compress as poorly as a camera's 24 megapixels.

#include <QImage>
#include <QString>

#include <filesystem>
#include <random>
#include <span>
#include <stdexcept>

namespace quintor {

/// Writes one 6000 x 4000 JPEG to the first path and copies it to the others.
inline void WriteBusyPhotographs(std::span<const std::filesystem::path> files)
{
    if (files.empty())
        return;
    QImage picture(6000, 4000, QImage::Format_RGB888);
    std::minstd_rand random(1);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int i = 0; i < 3 * picture.width(); ++i)
            line[i] = static_cast<uchar>((i / 100 + y / (20 + 10 * (i % 3))) % 200 + random() % 24);
    }
    if (!picture.save(QString::fromStdString(files.front().string()), "jpeg", 94))
        throw std::runtime_error("cannot write " + files.front().string());
    for (const std::filesystem::path& file : files.subspan(1))
        std::filesystem::copy(files.front(), file, std::filesystem::copy_options::overwrite_existing);
}

} // namespace quintor

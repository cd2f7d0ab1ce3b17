#pragma once

#include "core/errors.h"
#include "core/files.h"
#include "imaging/decoders/decoder.h"
#include "imaging/image.h"
#include "support/bytes.h"
#include "support/temporary_folder.h"
#include "support/wmf_drawings.h"

#include <QFile>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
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

/// Gradients under noise, so that the coded data of every row take about as many bytes.
inline QImage MakeBusyPicture(QSize size, unsigned seed)
{
    std::mt19937 random(seed);
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int noise = static_cast<int>(random() % 64);
            picture.setPixel(x, y, qRgb(x * 191 / size.width() + noise, y * 191 / size.height() + noise, noise * 3));
        }
    }
    return picture;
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

/// Runs a command of the shell in the folder. The programs come with scripts/setup: a missing one fails the test.
///
/// It is started by `posix_spawn` rather than by QProcess, whose child is made by a clone that shares this process's
/// memory: the thread sanitizer of GCC 12 takes that clone for a fork, undoes in the child what it did in the parent,
/// and then ignores every call of this thread into the system, its locks included, for the rest of the process.
inline void RunIn(const TemporaryFolder& folder, const std::string& command)
{
    // What the shell says of a failure, in memory of its own.
    const int errors = memfd_create("shell errors", 0);
    ASSERT_GE(errors, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    // The arguments as the system wants them, in storage of their own.
    std::string shell = "sh";
    std::string option = "-c";
    std::string line = command;
    char* const arguments[] = {shell.data(), option.data(), line.data(), nullptr};
    pid_t child = 0;
    const bool started = posix_spawnp(&child, "sh", &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ended = started && waitpid(child, &status, 0) == child;
    std::string said(1 << 12, '\0');
    said.resize(static_cast<std::size_t>(
        std::max<ssize_t>(0, lseek(errors, 0, SEEK_SET) == 0 ? read(errors, said.data(), said.size()) : 0)));
    close(errors);
    ASSERT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << ": " << said;
}

/// A picture of smooth ramps and a few sharp edges, as a binary PPM of 8 or 16 bits a sample.
inline std::filesystem::path WriteSource(const std::filesystem::path& path, int bits, int width = 61, int height = 37)
{
    const int top = (1 << bits) - 1;
    std::string bytes =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n" + std::to_string(top) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int samples[] = {x * top / (width - 1), y * top / (height - 1), (x + y) % 7 == 0 ? top : top / 3};
            for (const int sample : samples)
                bytes += bits > 8 ? BigEndian(sample, 2) : std::string(1, static_cast<char>(sample));
        }
    }
    WriteWholeFile(path, bytes);
    return path;
}

/// The picture as the GraphicsMagick decoder, which reads the TIFF layouts that libtiff is not given, reads it: at
/// its own size, or for a WMF drawing as the library draws it when `size` is wanted, before it is scaled to that size.
inline QImage ReadThroughGraphicsMagick(const std::filesystem::path& path, ImageType type = ImageType::Tiff,
                                        QSize size = {})
{
    struct : ReadingProgress {
        void Report(std::int64_t, std::int64_t) override {}
    } progress;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<Decoder> decoder =
        type == ImageType::Wmf ? MakeWmfDecoder(file, progress) : MakeMagickDecoder(file, type, progress);
    const QSize own = decoder->ReadInfo().size;
    return decoder->Decode(size.isEmpty() ? own : size);
}

/// That no component of a pixel differs by more than `tolerance`.
inline void ExpectSamePixels(const Image& ours, const QImage& theirs, int tolerance)
{
    ASSERT_FALSE(theirs.isNull());
    ASSERT_EQ(ours.GetSize(), theirs.size());
    int worst = 0;
    QPoint where;
    for (int y = 0; y < theirs.height(); ++y) {
        const std::vector<QRgb> row = ours.GetRow(y);
        for (int x = 0; x < theirs.width(); ++x) {
            const QRgb expected = theirs.pixel(x, y);
            const int difference =
                std::max({std::abs(qRed(row[x]) - qRed(expected)), std::abs(qGreen(row[x]) - qGreen(expected)),
                          std::abs(qBlue(row[x]) - qBlue(expected))});
            if (difference > worst) {
                worst = difference;
                where = {x, y};
            }
        }
    }
    EXPECT_LE(worst, tolerance) << "at " << where.x() << ", " << where.y();
}

} // namespace quintor

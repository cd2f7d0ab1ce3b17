// JPEG, GIF, BMP, DIB, PSD and IFF files written by other programs, read by ours and compared with an independent
// reader; the same files cut short, with a header that claims a huge picture, and with damage here and there.

#include "core/files.h"
#include "core/progress.h"
#include "imaging/chip_cache.h"
#include "imaging/image_cache.h"
#include "imaging/image_file.h"
#include "imaging/pictures.h"
#include "support/peak_memory.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <QProcess>

#include <algorithm>
#include <cstring>

namespace quintor {
namespace {

using namespace std::string_literals;

/// A picture with a gradient in each component and an odd size, so that rows need padding and palettes dithering.
QImage MakeSource(QSize size)
{
    // RGB32 leaves alpha out of play, and at 61 x 37 the width is no multiple of 4 or 8. A 24-bit
    // row then takes 183 bytes and is padded to 184, so a reader that ignores the padding slants
    // the picture.
    QImage source(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            source.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x * 7 + y * 3) % 256));
    }
    // Red grows with x, green with y, and blue mixes both and wraps at 256: at (60, 36) it is 420
    // + 108 = 528, which leaves 16. Swapped components, mirrored rows and shifted columns
    // therefore all change pixels.
    return source;
}

class WrittenElsewhere : public testing::Test {
protected:
    WrittenElsewhere()
    {
        // The folder is a member, so it exists before this body runs. EXPECT is used because the
        // fatal ASSERT macros return a value and do not compile in a constructor.
        EXPECT_TRUE(MakeSource({61, 37}).save(QString::fromStdString((folder / "source.ppm").string())));
    }

    /// Runs a command of the shell in the folder. The programs come with scripts/setup: a missing one fails the test.
    void Run(const std::string& command) const
    {
        QProcess shell;
        shell.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
        // The shell is needed because some commands in the table use "&&" and ">". Its working
        // directory is the temporary folder, so the commands can use bare file names.
        shell.start("sh", {"-c", QString::fromStdString(command)});
        // -1 waits without a time limit. A program that is not installed makes the shell exit with
        // a code other than 0, which fails here along with the shell's error text. ASSERT leaves
        // only this function: the caller goes on and has to cope with a file that was not written.
        ASSERT_TRUE(shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0)
            << command << ": " << shell.readAllStandardError().toStdString();
    }

    /// The file, which the command writes from "source.ppm".
    std::filesystem::path Write(const std::string& file, const std::string& command) const
    {
        // The name must be the one that the command itself writes to, because nothing here
        // compares the two.
        Run(command);
        return folder / file;
    }

    /// A file of each type and of each layout that our decoders read by a path of its own.
    std::vector<std::filesystem::path> WriteOneOfEachLayout() const;

    TemporaryFolder folder;
};

// Finds the largest difference of any one component over the whole picture and reports it once
// with its place, instead of one failure for each pixel. Alpha is not compared.
void ExpectSamePixels(const Image& ours, const QImage& theirs, int tolerance)
{
    ASSERT_FALSE(theirs.isNull());
    // The size must match before the loops start, because they index our rows with the other
    // picture's width and height.
    ASSERT_EQ(ours.GetSize(), theirs.size());
    int worst = 0;
    QPoint where;
    for (int y = 0; y < theirs.height(); ++y) {
        const std::vector<QRgb> row = ours.GetRow(y);
        for (int x = 0; x < theirs.width(); ++x) {
            const QRgb expected = theirs.pixel(x, y);
            // A pixel counts by its worst component, not by the sum: (10, 20, 30) against (11, 20,
            // 28) differs by 2.
            const int difference =
                std::max({std::abs(qRed(row[x]) - qRed(expected)), std::abs(qGreen(row[x]) - qGreen(expected)),
                          std::abs(qBlue(row[x]) - qBlue(expected))});
            // Strictly greater, so the place reported is the first one with the worst difference.
            if (difference > worst) {
                worst = difference;
                where = {x, y};
            }
        }
    }
    EXPECT_LE(worst, tolerance) << "at " << where.x() << ", " << where.y();
}

// One row of the table: a file, the command that writes it and the command that reads it back. The
// name must equal the one inside the write command. Its ending and beginning also matter, since a
// test below picks rows by ".bmp" and leaves one out by "run-length".
struct Written {
    const char* file;
    const char* write;
    /// Writes "expected.ppm" from the file.
    const char* decode;
    /// Of rounding: 1 for 5 or 16 bits a component reduced to 8.
    int tolerance;
};

// FILE stands for the name of the row's file and is filled in by Replaced. Whatever the reader,
// its result has to land in "expected.ppm", where ReadExpected looks.
const char* const viaGraphicsMagick = "gm convert FILE expected.ppm";

// clang-format off
const Written writtenFiles[] = {
    {"baseline.jpg", "convert source.ppm -quality 90 baseline.jpg", viaGraphicsMagick, 2},
    {"progressive.jpg", "convert source.ppm -interlace Plane progressive.jpg", viaGraphicsMagick, 2},
    {"full-colour.jpg", "convert source.ppm -sampling-factor 1x1 -quality 97 full-colour.jpg", viaGraphicsMagick, 2},
    {"grey.jpg", "convert source.ppm -colorspace Gray grey.jpg", viaGraphicsMagick, 2},
    {"palette.gif", "convert source.ppm -colors 64 palette.gif", viaGraphicsMagick, 0},
    {"interlaced.gif", "convert source.ppm -colors 200 -interlace GIF interlaced.gif", viaGraphicsMagick, 0},
    {"1-bit.bmp", "convert source.ppm -monochrome -compress none BMP3:1-bit.bmp", viaGraphicsMagick, 0},
    {"4-bit.bmp", "convert source.ppm -colors 16 -compress none BMP3:4-bit.bmp", viaGraphicsMagick, 0},
    {"8-bit.bmp", "convert source.ppm -colors 200 -compress none BMP3:8-bit.bmp", viaGraphicsMagick, 0},
    {"run-length.bmp", "convert source.ppm -colors 16 -compress RLE BMP3:run-length.bmp", viaGraphicsMagick, 0},
    {"565.bmp", "convert source.ppm -define bmp:subtype=RGB565 565.bmp", viaGraphicsMagick, 1},
    {"555.bmp", "convert source.ppm -define bmp:subtype=RGB555 555.bmp", viaGraphicsMagick, 1},
    {"24-bit.bmp", "convert source.ppm BMP3:24-bit.bmp", viaGraphicsMagick, 0},
    {"32-bit.bmp", "convert source.ppm -alpha on BMP:32-bit.bmp", viaGraphicsMagick, 0},
    {"packed.psd", "convert source.ppm packed.psd", "convert 'FILE[0]' expected.ppm", 0},
    {"raw.psd", "convert source.ppm -compress none raw.psd", "convert 'FILE[0]' expected.ppm", 0},
    {"16-bit.psd", "convert source.ppm -depth 16 16-bit.psd", "convert 'FILE[0]' expected.ppm", 1},
    {"grey.psd", "convert source.ppm -colorspace Gray grey.psd", "convert 'FILE[0]' expected.ppm", 0},
    {"inks.psd", "convert source.ppm -colorspace CMYK inks.psd", "convert 'FILE[0]' expected.ppm", 1},
    {"16-colour.iff", "convert source.ppm -colors 16 +dither few.ppm && ppmtoilbm few.ppm > 16-colour.iff",
     "ilbmtoppm FILE > expected.ppm", 0},
    {"raw-palette.iff",
     "convert source.ppm -colors 200 +dither some.ppm && ppmtoilbm -maxplanes 8 -nocompress some.ppm > raw-palette.iff",
     "ilbmtoppm FILE > expected.ppm", 0},
    {"24-bit.iff", "ppmtoilbm -24force source.ppm > 24-bit.iff", "ilbmtoppm FILE > expected.ppm", 0},
    // A component that hold and modify sets has 4 or 6 bits: netpbm widens it by shifting, we by scaling, so that full
    // intensity stays white.
    {"ham6.iff", "ppmtoilbm -ham6 source.ppm > ham6.iff", "ilbmtoppm FILE > expected.ppm", 15},
    {"ham8.iff", "ppmtoilbm -ham8 source.ppm > ham8.iff", "ilbmtoppm FILE > expected.ppm", 3},
    {"grey.iff", "convert source.ppm -colorspace Gray grey.pgm && ppmtoilbm grey.pgm > grey.iff",
     "ilbmtoppm FILE > expected.ppm", 0},
};
// clang-format on

std::string Replaced(std::string text, const std::string& file)
{
    // The search starts again from the front after each replacement, so the file name must not
    // contain "FILE" itself, or the loop would not end.
    for (std::size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE"))
        text.replace(at, 4, file);
    return text;
}

QImage ReadExpected(const TemporaryFolder& folder)
{
    // A file that is missing or cannot be read gives a null image, which ExpectSamePixels refuses
    // first.
    return QImage(QString::fromStdString((folder / "expected.ppm").string()), "PPM");
}

TEST_F(WrittenElsewhere, AreReadAsAnIndependentReaderReadsThem)
{
    for (const Written& each : writtenFiles) {
        SCOPED_TRACE(each.file);
        // The file has to exist before the decode command runs. Each row overwrites
        // "expected.ppm", so the comparison has to finish before the next row starts.
        const auto path = Write(each.file, each.write);
        Run(Replaced(each.decode, each.file));
        ExpectSamePixels(ImageFile(path).Load(), ReadExpected(folder), each.tolerance);
    }
}

std::uint32_t ReadLittleEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down: 36 04 00 00 in hexadecimal gives 0x436, or 1078. The cast
    // to an unsigned byte matters where char is signed, because a byte of 0x80 or more would
    // otherwise set all the bits above it.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

/// The same BMP file with its rows stored top row first, as many programs write them.
std::string TopDown(std::string bytes)
{
    // These are the fixed places of the BMP headers: start of the pixels at 10, width at 18,
    // height at 22, bits per pixel at 28. The last has only 16 bits, so the mask drops the start
    // of the field behind it.
    const std::size_t offset = ReadLittleEndian(bytes, 10);
    const auto width = static_cast<std::int32_t>(ReadLittleEndian(bytes, 18));
    const auto height = static_cast<std::int32_t>(ReadLittleEndian(bytes, 22));
    const std::size_t bitsPerPixel = ReadLittleEndian(bytes, 28) & 0xffff;
    // Rows are padded to whole groups of 32 bits. For a width of 61 that gives 8 bytes at 1 bit,
    // 32 at 4 bits, 64 at 8 bits and 184 at 24 bits.
    const std::size_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    std::string rows;
    // Collects the rows from the last stored to the first and then puts them over the old ones.
    // The length stays the same, so the other header fields remain true. The height must be
    // positive on the way in.
    for (int y = height - 1; y >= 0; --y)
        rows += bytes.substr(offset + y * stride, stride);
    bytes.replace(offset, rows.size(), rows);
    // A negative height marks a file stored top row first, so 37 becomes -37. The bytes are copied
    // as they lie in memory, which relies on a little-endian machine.
    const std::int32_t negative = -height;
    std::memcpy(bytes.data() + 22, &negative, sizeof negative);
    return bytes;
}

TEST_F(WrittenElsewhere, TopDownBmpFilesOfEveryDepthAndDibFilesAreReadExactly)
{
    for (const Written& each : writtenFiles) {
        const std::string name = each.file;
        if (!name.ends_with(".bmp"))
            continue;
        SCOPED_TRACE(name);
        const std::string bytes = ReadWholeFile(Write(name, each.write));
        Run(Replaced(each.decode, name));
        // Read once from the file as it was written. Both variants below hold the same picture, so
        // they are compared with this one image.
        const QImage expected = ReadExpected(folder);
        // Run-length rows cannot be stored top row first.
        if (!name.starts_with("run-length")) {
            WriteWholeFile(folder / "top-down.bmp", TopDown(bytes));
            ExpectSamePixels(ImageFile(folder / "top-down.bmp").Load(), expected, each.tolerance);
        }
        // The first 14 bytes are the file header, and with them goes the field that says where the
        // pixels start. The reader has to work that out from the info header and the palette.
        // Run-length files take part here too.
        WriteWholeFile(folder / "headerless.dib", bytes.substr(14));
        ExpectSamePixels(ImageFile(folder / "headerless.dib").Load(), expected, each.tolerance);
    }
}

std::vector<std::filesystem::path> WrittenElsewhere::WriteOneOfEachLayout() const
{
    std::vector<std::filesystem::path> files;
    for (const char* file :
         {"baseline.jpg", "progressive.jpg", "grey.jpg", "palette.gif", "interlaced.gif", "8-bit.bmp", "run-length.bmp",
          "24-bit.bmp", "packed.psd", "raw.psd", "16-colour.iff", "raw-palette.iff", "24-bit.iff"}) {
        // Compared as a string_view, since two char pointers would compare addresses. The result
        // is used unchecked, so each name listed above must be in the table.
        const auto found = std::ranges::find_if(
            writtenFiles, [&](const Written& each) { return std::string_view(each.file) == file; });
        files.push_back(Write(found->file, found->write));
    }
    // Made from "24-bit.bmp", which the loop has just written, so this step has to stay behind the
    // loop and that name in the list.
    files.push_back(folder / "24-bit.dib");
    WriteWholeFile(files.back(), ReadWholeFile(folder / "24-bit.bmp").substr(14));
    return files;
}

TEST_F(WrittenElsewhere, CutShortAreRefusedAndNeitherStoreAChipNorStayInTheCache)
{
    // One cache serves all files and lengths, so anything that a failed load left behind would
    // also show in the rounds that follow.
    ImageCache cache;
    for (const auto& file : WriteOneOfEachLayout()) {
        const std::string bytes = ReadWholeFile(file);
        const std::string extension = file.extension().string();
        // One cut in the middle and one near the end, where the headers are whole and only the
        // last pixels are missing. A file of 7000 bytes is cut to 3500 and to 6720; a very small
        // one still loses 3 bytes.
        for (const std::size_t length :
             {bytes.size() / 2, bytes.size() - std::max<std::size_t>(3, bytes.size() / 25)}) {
            SCOPED_TRACE(file.filename().string() + " cut to " + std::to_string(length));
            const auto path = folder / ("cut" + extension);
            WriteWholeFile(path, bytes.substr(0, length));
            EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::Damaged));
            // The attempt to get a chip has just failed, and no chip file may remain from it, or a
            // later request could be answered with a picture made from half a file.
            EXPECT_FALSE(FileExists(folder / "cut.cch"));
            EXPECT_THAT([&] { cache.GetImage(ImageFile(path)); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_THAT([&] { cache.GetImage(ImageFile(path), {80, 60}); }, FailsWith(FileException::Cause::Damaged));
            // Checked after a request for the whole picture and one for a given size, so neither
            // may leave bytes counted in the cache.
            EXPECT_EQ(cache.GetByteSize(), 0U);
        }
    }
}

void PutBigEndian16(std::string& bytes, std::size_t at, int value)
{
    // Overwrites two bytes and never lengthens the string. 15000 is 0x3A98 and becomes 3A 98; a
    // value above 65535 would lose its upper bits.
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value);
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int byteCount)
{
    // The lowest byte goes first: 15000 in two bytes becomes 98 3A.
    for (int i = 0; i < byteCount; ++i)
        bytes[at + i] = static_cast<char>(value >> 8 * i);
}

/// The file with a header that claims `side` x `side` pixels.
std::string ClaimSize(std::string bytes, const std::string& extension, int side)
{
    if (extension == ".jpg") {
        // Looks for the frame marker of a baseline file, then for that of a progressive one.
        // Behind the marker come two bytes of length and one of precision, so the height is at 5
        // and the width at 7.
        const std::size_t frame =
            bytes.find("\xff\xc0"s) != std::string::npos ? bytes.find("\xff\xc0"s) : bytes.find("\xff\xc2"s);
        PutBigEndian16(bytes, frame + 5, side);
        PutBigEndian16(bytes, frame + 7, side);
    } else if (extension == ".gif") {
        // A GIF states its size twice, for the screen here and for the image further on. Both are
        // changed so that they agree.
        PutLittleEndian(bytes, 6, side, 2);
        PutLittleEndian(bytes, 8, side, 2);
        // The signature and the screen descriptor take 13 bytes, and the global palette follows if
        // the top bit is set. The low three bits give its size: 5 means 3 << 6 = 192 bytes, or 64
        // colours, so the next block starts at 205.
        std::size_t at = 13 + ((bytes[10] & 0x80) != 0 ? 3 << ((bytes[10] & 7) + 1) : 0);
        // Steps over extension blocks to reach the image descriptor. Each has two bytes of
        // introducer and label, then sub-blocks led by their length, then a zero. A block 21 F9 04
        // with four bytes of data and its zero takes 8 bytes.
        while (bytes[at] == '\x21') {
            for (at += 2; bytes[at] != 0; at += 1 + static_cast<std::uint8_t>(bytes[at])) {
            }
            ++at;
        }
        PutLittleEndian(bytes, at + 5, side, 2);
        PutLittleEndian(bytes, at + 7, side, 2);
    } else if (extension == ".bmp" || extension == ".dib") {
        // The info header starts behind the file header of 14 bytes in a BMP file and at once in a
        // DIB file. Width and height lie 4 and 8 bytes into it.
        const std::size_t info = extension == ".bmp" ? 14 : 0;
        PutLittleEndian(bytes, info + 4, side, 4);
        PutLittleEndian(bytes, info + 8, side, 4);
    } else if (extension == ".psd") {
        // Height and width are big-endian numbers of four bytes. The upper half is cleared and the
        // lower half takes the side.
        for (const std::size_t field : {14, 18}) {
            PutBigEndian16(bytes, field, 0);
            PutBigEndian16(bytes, field + 2, side);
        }
    } else {
        // Holds for an IFF file whose first chunk is BMHD: 12 bytes of FORM header and 8 of chunk
        // header come before the width.
        PutBigEndian16(bytes, 20, side);
        PutBigEndian16(bytes, 22, side);
    }
    return bytes;
}

TEST_F(WrittenElsewhere, AHeaderThatClaimsAHugePictureIsRefusedBeforeItCostsMemory)
{
    const std::vector<std::filesystem::path> files = WriteOneOfEachLayout();
    // Taken after the files are written, so that this work does not count towards the allowance
    // below.
    const double peakBefore = PeakMegabytes();
    for (const auto& file : files) {
        const std::string extension = file.extension().string();
        // Within the limit of memory that the header is checked against, and far beyond it.
        for (const int side : {15000, 60000}) {
            SCOPED_TRACE(file.filename().string() + " claiming " + std::to_string(side));
            const auto path = folder / ("huge" + extension);
            WriteWholeFile(path, ClaimSize(ReadWholeFile(file), extension, side));
            // Either outcome is a proper refusal: the memory is denied, or the data turn out too
            // short for the size claimed.
            const auto refused = testing::AnyOf(testing::Throws<std::bad_alloc>(),
                                                testing::Throws<FileException>(testing::Property(
                                                    &FileException::GetCause, FileException::Cause::Damaged)));
            EXPECT_THAT([&] { ImageFile(path).Load(); }, refused);
            EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, refused);
        }
    }
    // 15000 x 15000 is 225 million pixels, or 675 MB at three bytes each. An allowance of 300 MB
    // therefore catches a decoder that sets aside the full picture before it notices that the data
    // are missing.
    EXPECT_LT(PeakMegabytes(), peakBefore + 300);
}

TEST_F(WrittenElsewhere, PsdAndIffFilesAreReadUnderAProgressStageThatCanBeStopped)
{
    // Large enough for reading to report many steps, which the small source would not promise.
    MakeSource({1500, 1000}).save(QString::fromStdString((folder / "large.ppm").string()));
    for (const auto& path : {Write("large.psd", "convert large.ppm large.psd"),
                             Write("large.iff", "ppmtoilbm -24force large.ppm > large.iff")}) {
        SCOPED_TRACE(path.filename());
        {
            // The inner block ends this progress before the second one is made, so the steps
            // counted below start afresh.
            ScriptedProgress progress;
            EXPECT_EQ(ImageFile(path).Load().GetSize(), QSize(1500, 1000));
            EXPECT_THAT(progress.titles, testing::ElementsAre("Read File"));
            EXPECT_GT(progress.steps, 10);
        }
        ScriptedProgress progress;
        progress.quitWhen = [](const Progress& stage) { return stage.GetPercentDone() > 10; };
        EXPECT_THROW(ImageFile(path).Load(), UserTerminatedException);
        // Reading must stop soon after the request and not run to the end first. The count of
        // active tasks then shows that the exception closed the stage it passed through.
        EXPECT_LT(progress.steps, 20);
        EXPECT_EQ(progress.activeTasks, 0);
    }
}

TEST_F(WrittenElsewhere, DamagedHereAndThereAreReadOrRefused)
{
    // A fixed seed gives the same sequence of random numbers in each run, so a failure can be
    // repeated.
    std::mt19937 random(23);
    for (const auto& file : WriteOneOfEachLayout()) {
        const std::string bytes = ReadWholeFile(file);
        const auto path = folder / ("damaged" + file.extension().string());
        for (int round = 0; round < 300; ++round) {
            WriteWholeFile(path, Damaged(bytes, random));
            // Even rounds ask for the whole picture, since a default QSize counts as empty, and
            // odd rounds for 16 x 10.
            const QSize wanted = round % 2 == 0 ? QSize() : QSize(16, 10);
            try {
                const Image image = ImageFile(path).Load(wanted);
                // Damage may change the size in the header, so a full picture is compared with
                // what the damaged file now claims. An exception of another type than the two
                // caught below escapes and fails the test.
                EXPECT_EQ(image.GetSize(), wanted.isEmpty() ? ImageFile(path).GetSize() : wanted) << file.filename();
            } catch (const FileException&) {
            } catch (const std::bad_alloc&) {
            }
        }
    }
}

} // namespace
} // namespace quintor

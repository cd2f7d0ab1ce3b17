// JPEG files of the kinds that cameras and other programs write, read by our decoder as Qt's reader reads them.

#include "imaging/image_file.h"

#include "imaging/pictures.h"
#include "support/temporary_folder.h"

#include <QImageReader>

#include <cstdlib>

namespace quintor {
namespace {

/// The largest difference of a sample between the two pictures, as colours.
int Difference(const QImage& first, const QImage& second)
{
    EXPECT_EQ(first.size(), second.size());
    if (first.size() != second.size())
        return 256;
    int most = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb one = first.pixel(x, y);
            const QRgb other = second.pixel(x, y);
            most = std::max({most, std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                             std::abs(qBlue(one) - qBlue(other))});
        }
    }
    return most;
}

QImage ReadThroughQt(const std::filesystem::path& path, QSize size = {})
{
    QImageReader reader(QString::fromStdString(path.string()), "jpeg");
    reader.setAutoTransform(false);
    if (!size.isEmpty())
        reader.setScaledSize(size);
    return reader.read();
}

TEST(JpegDecoder, FilesOfEveryKindAreReadAsQtReadsThemWholeAndReduced)
{
    const TemporaryFolder folder;
    QImage source(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 255 / 639, y * 255 / 479, (x / 8 + y / 8) % 2 == 0 ? 230 : 30));
    }
    const std::string ppm = (folder / "source.ppm").string();
    ASSERT_TRUE(source.save(QString::fromStdString(ppm)));
    struct Kind {
        const char* name;
        const char* options;
        /// Qt turns inks into colours with a rounding of its own.
        int tolerance;
    };
    for (const Kind& kind : {Kind{"baseline", "-quality 90", 0},
                             {"progressive", "-interlace Plane", 0},
                             {"restarts", "-define jpeg:restart-interval=2 -sampling-factor 2x1", 0},
                             {"grey", "-colorspace Gray", 0},
                             {"inks", "-colorspace CMYK", 1}}) {
        SCOPED_TRACE(kind.name);
        const auto path = folder / (std::string(kind.name) + ".jpg");
        ASSERT_EQ(std::system(("convert " + ppm + " " + kind.options + " " + path.string()).c_str()), 0);
        const Image whole = ImageFile(path).Load();
        EXPECT_LE(Difference(whole.GetPixels(), ReadThroughQt(path)), kind.tolerance);
        EXPECT_EQ(whole.IsGreyScale(), std::string(kind.name) == "grey");
        // Decoded at an eighth, then scaled as Qt scales.
        EXPECT_LE(Difference(ImageFile(path).Load({80, 60}).GetPixels(), ReadThroughQt(path, {80, 60})),
                  kind.tolerance + 1);
    }
}

} // namespace
} // namespace quintor

// JPEG files of the kinds that cameras and other programs write, read by our decoder as Qt's reader reads them.

#include "imaging/image_file.h"

#include "imaging/pictures.h"
#include "support/temporary_folder.h"

#include <QImageReader>

namespace quintor {
namespace {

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
    ASSERT_TRUE(source.save(QString::fromStdString((folder / "source.ppm").string())));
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
        RunIn(folder, "convert source.ppm " + std::string(kind.options) + " " + path.string());
        const Image whole = ImageFile(path).Load();
        ExpectSamePixels(whole, ReadThroughQt(path), kind.tolerance);
        EXPECT_EQ(whole.IsGreyScale(), std::string(kind.name) == "grey");
        // Decoded at an eighth, then scaled as Qt scales.
        ExpectSamePixels(ImageFile(path).Load({80, 60}), ReadThroughQt(path, {80, 60}), kind.tolerance + 1);
    }
}

} // namespace
} // namespace quintor

// JPEG, decoded by libjpeg a row at a time straight into the picture, so that the "Read File" stage steps with the rows
// and a stop ends the decoding at once: a reader that only sees the file end would decode the rest of the picture from
// nothing, which costs as much as decoding it. A progressive file, or another whose scans each hold only some of the
// colours, is read whole into libjpeg's coefficients before its first row; the stage then steps with the blocks of
// each scan first, and with the rows after them.

#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/colour_rows.h"
#include "imaging/decoders/coded_data.h"
#include "imaging/decoders/decoder.h"

#include <QIODevice>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <vector>

#include <jpeglib.h>
// After the library, which it needs.
#include <jerror.h>

namespace quintor {
namespace {

/// What the decoder asks of the device at a time.
constexpr qint64 pieceSize = qint64{64} << 10;
/// One bit for each block of 8 x 8, the least that Huffman coding spends on a block. (Arithmetic coding could spend
/// less, but cameras do not write it.)
constexpr std::int64_t maxPixelsPerByte = 512;
constexpr std::array<JOCTET, 2> endOfImage{0xff, JPEG_EOI};
/// The "Read File" stage of a file whose scans all come before its first row, in fifths: four for reading the scans
/// and the rest for making the rows. Reading the scans takes 70 % of a whole read of a large progressive file when its
/// colours are subsampled, 80 % when they are not and 87 % for grey, and nearly all of a thumbnail's.
constexpr std::int64_t wholeStage = 5;
constexpr std::int64_t scansPart = 4;

/// Pieces of the device, and whether it ended. That alone is no damage, since a file may lack no more than its end
/// marker: Huffman-coded data that end before the picture does make libjpeg warn, but arithmetic-coded data do not.
struct Source : jpeg_source_mgr {
    explicit Source(QIODevice& device) : jpeg_source_mgr(), device(device), buffer(pieceSize)
    {
        init_source = [](j_decompress_ptr) {};
        fill_input_buffer = Fill;
        skip_input_data = Skip;
        resync_to_restart = jpeg_resync_to_restart;
        term_source = [](j_decompress_ptr) {};
    }

    static Source& Of(j_decompress_ptr info) { return *static_cast<Source*>(info->src); }

    static boolean Fill(j_decompress_ptr info)
    {
        Source& source = Of(info);
        const qint64 count = source.device.read(source.buffer.data(), pieceSize);
        if (count <= 0) {
            // The library wants bytes all the same: the end of an image lets it finish quickly.
            source.ended = true;
            source.next_input_byte = endOfImage.data();
            source.bytes_in_buffer = endOfImage.size();
        } else {
            // The bytes, as libjpeg's type of byte.
            source.next_input_byte = reinterpret_cast<const JOCTET*>(source.buffer.data());
            source.bytes_in_buffer = static_cast<std::size_t>(count);
        }
        return TRUE;
    }

    static void Skip(j_decompress_ptr info, long count)
    {
        Source& source = Of(info);
        while (count > 0 && !source.ended) {
            if (source.bytes_in_buffer == 0)
                Fill(info);
            const auto taken = std::min(static_cast<std::size_t>(count), source.bytes_in_buffer);
            source.next_input_byte += taken;
            source.bytes_in_buffer -= taken;
            count -= static_cast<long>(taken);
        }
    }

    QIODevice& device;
    std::vector<char> buffer;
    bool ended = false;
};

/// An error of libjpeg jumps back to the function that called it; nothing is printed. So does the one warning that
/// means damage: that the coded data ended before the picture did, in a file cut short and closed again, or one whose
/// header claims more rows than its data hold. libjpeg would fill the rest of the picture from nothing, which costs as
/// much as decoding it. Other warnings, such as for the bytes that some cameras leave between the segments, do not
/// matter.
struct Errors : jpeg_error_mgr {
    Errors() : jpeg_error_mgr()
    {
        jpeg_std_error(this);
        error_exit = [](j_common_ptr info) { std::longjmp(static_cast<Errors*>(info->err)->jump, 1); };
        emit_message = [](j_common_ptr info, int level) {
            if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
                std::longjmp(static_cast<Errors*>(info->err)->jump, 1);
        };
        output_message = [](j_common_ptr) {};
    }

    std::jmp_buf jump;
};

/// While libjpeg reads the scans of a file that it holds whole: steps the stage with the blocks of each scan, notes the
/// colours that the scans hold, and ends the reading when the user quits.
struct Monitor : jpeg_progress_mgr {
    Monitor(ReadingProgress& progress, Errors& errors, const Source& source)
        : jpeg_progress_mgr(), progress(progress), errors(errors), source(source)
    {
        progress_monitor = [](j_common_ptr common) {
            auto& info = *reinterpret_cast<j_decompress_ptr>(common);
            static_cast<Monitor*>(info.progress)->Watch(info);
        };
    }

    void Watch(const jpeg_decompress_struct& info)
    {
        // The output pass reports its rows by itself.
        if (completed_passes != 0)
            return;
        for (int index = 0; index < info.comps_in_scan; ++index)
            scannedColours |= 1U << info.cur_comp_info[index]->component_index;
        try {
            const std::int64_t rows = info.image_height;
            progress.Report(scansPart * rows * pass_counter / std::max(pass_limit, 1L), wholeStage * rows);
        } catch (...) {
            interruption = std::current_exception();
        }
        // Arithmetic coding takes the end of its data for zeros without a word.
        if (interruption || (info.arith_code && source.ended))
            std::longjmp(errors.jump, 1);
    }

    ReadingProgress& progress;
    Errors& errors;
    const Source& source;
    std::exception_ptr interruption;
    unsigned scannedColours = 0;
};

/// Where the rows go, who is told of them, and a row of inks that are turned into colours.
struct Rows {
    QImage& picture;
    ReadingProgress& progress;
    /// Of the stage, in fifths, before the first row.
    std::int64_t stageBefore;
    std::vector<JSAMPLE> inks;
    std::vector<QRgb> colours;
    bool invertedInks;
};

void InksToColours(Rows& rows, int row)
{
    const JSAMPLE* inks = rows.inks.data();
    for (QRgb& colour : rows.colours) {
        const auto ink = [&](int index) { return rows.invertedInks ? inks[index] : 255 - inks[index]; };
        const int black = ink(3);
        colour = qRgb(ink(0) * black / 255, ink(1) * black / 255, ink(2) * black / 255);
        inks += 4;
    }
    StoreColours(rows.picture, row, rows.colours);
}

// Each of the functions that libjpeg may jump out of holds nothing that needs cleaning up.

bool Create(jpeg_decompress_struct& info, Errors& errors)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_decompress(&info);
    return true;
}

bool ReadHeader(jpeg_decompress_struct& info, Errors& errors)
{
    if (setjmp(errors.jump) != 0)
        return false;
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
}

bool CalculateSize(jpeg_decompress_struct& info, Errors& errors)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_calc_output_dimensions(&info);
    return true;
}

/// Whether every coefficient of every colour arrived: that a file holds all its scans, and each to its last bit. Cut
/// between two scans, a progressive file would be read blurred, and one of scans by colour with a colour missing.
bool IsWhole(const jpeg_decompress_struct& info, unsigned scannedColours)
{
    if (scannedColours != (1U << info.num_components) - 1)
        return false;
    if (!info.progressive_mode)
        return true;
    for (int colour = 0; colour < info.num_components; ++colour) {
        // libjpeg notes for each coefficient the lowest bit that has arrived, or -1 for none.
        if (!std::ranges::all_of(info.coef_bits[colour], [](int lowestBit) { return lowestBit == 0; }))
            return false;
    }
    return true;
}

/// Until the last row, or until the coded data end early. A stop arrives either way: as the end of the file, or as the
/// exception of the stage, which leaves libjpeg between two rows.
bool ReadRows(jpeg_decompress_struct& info, Errors& errors, const Source& source, const Monitor* monitor, Rows& rows)
{
    if (setjmp(errors.jump) != 0)
        return false;
    // Only arithmetic coding takes the end of the file for more data without a warning.
    const auto ended = [&] { return info.arith_code && source.ended; };
    if (!jpeg_start_decompress(&info) || ended())
        return false;
    if (monitor && !IsWhole(info, monitor->scannedColours))
        return false;
    const bool inks = info.out_color_space == JCS_CMYK;
    const std::int64_t height = info.output_height;
    while (info.output_scanline < info.output_height) {
        const auto row = static_cast<int>(info.output_scanline);
        JSAMPROW line = inks ? rows.inks.data() : rows.picture.scanLine(row);
        if (jpeg_read_scanlines(&info, &line, 1) != 1 || ended())
            return false;
        if (inks)
            InksToColours(rows, row);
        rows.progress.Report(rows.stageBefore * height + (wholeStage - rows.stageBefore) * (row + 1),
                             wholeStage * height);
    }
    // The end marker itself may be lost: the picture is whole all the same.
    return jpeg_finish_decompress(&info) && !ended();
}

class JpegDecoder final : public Decoder {
public:
    JpegDecoder(QIODevice& device, ReadingProgress& progress) : info(), source(device), progress(progress)
    {
        info.err = &errors;
        if (!Create(info, errors))
            throw std::bad_alloc();
        info.src = &source;
    }
    ~JpegDecoder() override { jpeg_destroy_decompress(&info); }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    ImageInfo ReadInfo() override
    {
        codedStart = FindJpegScan(source.device).value_or(0);
        if (!ReadHeader(info, errors) || source.ended)
            throw DamagedImage{};
        ImageInfo header;
        header.size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
        header.bitsPerPixel = info.num_components == 1 ? 8 : 24;
        if (AllScansFirst())
            header.decoderBytesPerPixel = CoefficientBytesPerPixel();
        return header;
    }

    /// At the smallest of the sizes that libjpeg decodes to cheaply, a half, a quarter or an eighth, that is not
    /// smaller than `wantedSize`.
    QImage Decode(QSize wantedSize) override
    {
        // The segments before the first scan, such as thumbnails and comments, hold none of the pixels.
        if (source.device.size() - codedStart < std::int64_t{info.image_width} * info.image_height / maxPixelsPerByte)
            throw DamagedImage{};
        info.scale_num = 1;
        info.scale_denom = 1;
        for (const unsigned denominator : {8U, 4U, 2U}) {
            if (!wantedSize.isEmpty() && info.image_width / denominator >= unsigned(wantedSize.width()) &&
                info.image_height / denominator >= unsigned(wantedSize.height())) {
                info.scale_denom = denominator;
                break;
            }
        }
        const bool grey = info.num_components == 1;
        const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        info.out_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : ColourLayout();
        if (!CalculateSize(info, errors))
            throw DamagedImage{};
        QImage picture = Allocated(QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                                          grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
        const std::size_t inkPixels = inks ? info.output_width : 0;
        // Adobe's writers store the inks inverted.
        std::optional<Monitor> monitor;
        if (AllScansFirst()) {
            monitor.emplace(progress, errors, source);
            info.progress = &*monitor;
            progress.ShareBytes(static_cast<double>(scansPart) / wholeStage);
        }
        Rows rows{picture,
                  progress,
                  monitor ? scansPart : 0,
                  std::vector<JSAMPLE>(4 * inkPixels),
                  std::vector<QRgb>(inkPixels),
                  info.saw_Adobe_marker != 0};
        const bool read = ReadRows(info, errors, source, monitor ? &*monitor : nullptr, rows);
        info.progress = nullptr;
        if (monitor && monitor->interruption)
            std::rethrow_exception(monitor->interruption);
        if (!read)
            throw DamagedImage{};
        return picture;
    }

private:
    /// Whether libjpeg reads all the scans into its coefficients before it makes the first row: those of a progressive
    /// file, and those of a file whose first scan holds only some of its colours.
    bool AllScansFirst() const { return info.progressive_mode || info.comps_in_scan < info.num_components; }

    /// Two bytes for each coefficient of every block of each colour, as it is sampled: 2 to 6 a pixel. The blocks
    /// that pad the edges are left out: they count only in pictures far within the limit.
    int CoefficientBytesPerPixel() const
    {
        constexpr int bytesPerCoefficient = sizeof(JCOEF);
        int sampled = 0;
        for (const jpeg_component_info& colour : std::span(info.comp_info, info.num_components))
            sampled += colour.h_samp_factor * colour.v_samp_factor;
        const int fullBlock = info.max_h_samp_factor * info.max_v_samp_factor;
        return (bytesPerCoefficient * sampled + fullBlock - 1) / fullBlock;
    }

    /// The samples of a pixel as a QRgb holds them in memory, with an opaque alpha.
    static J_COLOR_SPACE ColourLayout()
    {
        return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    }

    Errors errors;
    jpeg_decompress_struct info;
    Source source;
    ReadingProgress& progress;
    qint64 codedStart = 0;
};

} // namespace

std::unique_ptr<Decoder> MakeJpegDecoder(QIODevice& device, ReadingProgress& progress)
{
    return std::make_unique<JpegDecoder>(device, progress);
}

} // namespace quintor

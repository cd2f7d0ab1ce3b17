#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>

class QFile;

namespace quintor {

/// The fields of a TIFF file's first directory that say how its pixels are stored, read by our own code so that a
/// layout can be refused, or given to the reader that suits it, before a library sees the file.
class TiffLayout {
public:
    /// Throws `DamagedImage` for a file whose directory cannot be read.
    explicit TiffLayout(QFile& file);

    /// 1 to 16 unsigned bits a sample; grey, palette or colour, which a JPEG stores as luma and chroma; no compression,
    /// the fax codes for one bit, LZW, deflate, PackBits or JPEG. The library reads more, such as floating-point or
    /// CMYK samples, in ways that would show such a picture wrong.
    bool IsBaseline() const;
    /// The layouts of most photographs, which libtiff decodes strip by strip or tile by tile without help: 8 or 16
    /// unsigned bits a sample; grey with one sample or RGB with three, and no extra samples; no compression, LZW,
    /// deflate or PackBits, with no predictor or the horizontal one; samples interleaved or in planes.
    bool IsCommon() const;

private:
    QByteArray ReadAt(std::uint64_t offset, qint64 size) const;
    std::uint64_t Unsigned(const QByteArray& bytes, qsizetype at, int size) const;
    std::vector<std::uint64_t> Values(const QByteArray& entry) const;
    void ReadField(const QByteArray& entry);
    void ReadLayoutField(const QByteArray& entry);

    QFile& file;
    bool bigEndian = false;
    std::vector<std::uint64_t> bits{1};
    std::vector<std::uint64_t> formats;
    std::vector<std::uint64_t> extraSamples;
    std::uint64_t compression = 1;
    std::uint64_t photometric = 1;
    std::uint64_t samplesPerPixel = 1;
    std::uint64_t planarConfiguration = 1;
    std::uint64_t predictor = 1;
    bool unusual = false;
};

} // namespace quintor

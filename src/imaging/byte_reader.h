#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

namespace quintor {

/// Thrown for bytes that are not the picture they claim to be. It does not leave this folder: `ImageFile` turns it into
/// a `FileException` that names the file, and a chip file that throws it counts as empty.
struct DamagedImage : std::exception {};

/// Reads big-endian fields from bytes that it does not own. Reading past their end throws `DamagedImage`.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes);

    std::size_t Remaining() const { return rest.size(); }

    std::uint8_t ReadU8() { return Take(1)[0]; }
    std::uint16_t ReadU16() { return static_cast<std::uint16_t>(ReadUnsigned(2)); }
    std::uint32_t ReadU32() { return static_cast<std::uint32_t>(ReadUnsigned(4)); }
    std::uint64_t ReadU64() { return ReadUnsigned(8); }
    std::span<const std::uint8_t> Take(std::size_t count);
    /// The bytes that follow a 32-bit count of them.
    QByteArrayView TakeCounted();
    /// Takes as many bytes as `tag` has, and says whether they equal it.
    bool TakeTag(QByteArrayView tag);

    /// Fills `row`, from PackBits runs when `packed`.
    void ReadRow(std::span<std::uint8_t> row, bool packed);
    /// Throws unless the remaining bytes could fill rows of `byteCount` in all, so that a damaged header allocates
    /// nothing.
    void RequireRows(std::uint64_t byteCount, bool packed) const;

private:
    std::uint64_t ReadUnsigned(std::size_t byteCount);

    std::span<const std::uint8_t> rest;
};

} // namespace quintor

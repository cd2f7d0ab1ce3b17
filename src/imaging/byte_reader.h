#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

class QIODevice;

namespace quintor {

/// Thrown for bytes that are not the picture they claim to be. It does not leave this folder: `ImageFile` turns it into
/// a `FileException` that names the file, and a chip file that throws it counts as empty.
struct DamagedImage : std::exception {};

/// Reads big-endian fields, either from bytes that it does not own or from a device, a piece at a time as they are
/// needed, so that a large body is never held whole and the device sees steady reads. Reading past the end, or a read
/// of the device that fails, throws `DamagedImage`.
///
/// What `Take` and `TakeCounted` return from a device lasts until the next read.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes);
    /// The next `limit` bytes of the device; fewer when it has fewer.
    ByteReader(QIODevice& device, std::uint64_t limit);

    std::uint64_t Remaining() const { return rest.size() + unread; }

    std::uint8_t ReadU8() { return Take(1)[0]; }
    std::uint16_t ReadU16() { return static_cast<std::uint16_t>(ReadUnsigned(2)); }
    std::uint32_t ReadU32() { return static_cast<std::uint32_t>(ReadUnsigned(4)); }
    std::uint64_t ReadU64() { return ReadUnsigned(8); }
    std::span<const std::uint8_t> Take(std::size_t count);
    /// The bytes that follow a 32-bit count of them.
    QByteArrayView TakeCounted();
    /// Takes as many bytes as `tag` has, and says whether they equal it.
    bool TakeTag(QByteArrayView tag);
    void Skip(std::uint64_t count);
    /// Ends the bytes after the next `count`, which must be there.
    void Limit(std::uint64_t count);

    /// Fills `row`, from PackBits runs when `packed`.
    void ReadRow(std::span<std::uint8_t> row, bool packed);
    /// Throws unless the remaining bytes could fill rows of `byteCount` in all, so that a damaged header allocates
    /// nothing.
    void RequireRows(std::uint64_t byteCount, bool packed) const;

private:
    std::uint64_t ReadUnsigned(std::size_t byteCount);
    /// Reads from the device until at least `count` bytes are at hand.
    void Fill(std::size_t count);

    QIODevice* device = nullptr;
    /// Of the device, within the limit.
    std::uint64_t unread = 0;
    std::vector<std::uint8_t> buffer;
    std::span<const std::uint8_t> rest;
};

} // namespace quintor

/*
 * Stores a list of face pairs as a count followed by two integers per pair, and reads it back in
 * that same order.
 */
#include "model/layout/face_pair.h"

#include "core/archive/archive.h"

#include <cstdint>

namespace quintor {

void WriteFacePairs(ArchiveWriter& archive, const std::vector<FacePair>& pairs)
{
    archive.WriteCount(pairs.size());
    for (const FacePair& pair : pairs) {
        archive.WriteInt(pair.first);
        archive.WriteInt(pair.second);
    }
}

std::vector<FacePair> ReadFacePairs(ArchiveReader& archive)
{
    // A pair takes 8 bytes in the archive, two 32-bit integers.
    std::vector<FacePair> pairs(archive.ReadCount(2 * sizeof(std::int32_t)));
    for (FacePair& pair : pairs) {
        pair.first = archive.ReadInt();
        pair.second = archive.ReadInt();
    }
    return pairs;
}

} // namespace quintor

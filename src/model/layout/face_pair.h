#pragma once

#include <vector>

namespace quintor {

class ArchiveReader;
class ArchiveWriter;

/// Two zero-based polygon indices of a shape. Either may name no polygon; the pair then has no effect.
struct FacePair {
    int first = 0;
    int second = 0;

    bool operator==(const FacePair&) const = default;
};

void WriteFacePairs(ArchiveWriter& archive, const std::vector<FacePair>& pairs);
std::vector<FacePair> ReadFacePairs(ArchiveReader& archive);

} // namespace quintor

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quintor {

class ArchiveReader;
class ArchiveWriter;

/// A list of polygon indices or the like that can be archived. Indices count from 0.
class Unsigned32Array {
public:
    Unsigned32Array() = default;
    explicit Unsigned32Array(std::size_t count) : values(count) {}

    int Count() const { return static_cast<int>(values.size()); }
    void Add(std::uint32_t value) { values.push_back(value); }
    void resetContents() { values.clear(); }

    /// An index past the end makes the list that long, with zeros between.
    void SetAt(std::size_t index, std::uint32_t value)
    {
        if (index >= values.size())
            values.resize(index + 1);
        values[index] = value;
    }
    std::optional<std::uint32_t> GetAt(std::size_t index) const
    {
        return index < values.size() ? std::optional(values[index]) : std::nullopt;
    }

    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }

    void storeTo(ArchiveWriter& archive) const;
    void loadFrom(ArchiveReader& archive);

private:
    std::vector<std::uint32_t> values;
};

} // namespace quintor

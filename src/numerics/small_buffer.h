#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace quintor {

/// A zeroed array whose size is fixed at construction. A small one lives inline, so that the little blocks of an
/// adjustment cost no allocation.
template <typename T>
class SmallBuffer {
public:
    SmallBuffer() = default;
    explicit SmallBuffer(std::size_t size) : inlineSize(size <= inlineCapacity ? size : 0), heap(size - inlineSize) {}

    std::span<T> all() { return heap.empty() ? std::span<T>(inlined.data(), inlineSize) : heap; }
    std::span<const T> all() const { return heap.empty() ? std::span<const T>(inlined.data(), inlineSize) : heap; }

    T& operator[](std::size_t index) { return all().data()[index]; }
    const T& operator[](std::size_t index) const { return all().data()[index]; }

private:
    /// Room for a 6 x 3 block of doubles, or six random variables.
    static constexpr std::size_t inlineCapacity = 18 * sizeof(double) / sizeof(T);

    std::size_t inlineSize = 0;
    std::array<T, inlineCapacity> inlined{};
    std::vector<T> heap;
};

} // namespace quintor

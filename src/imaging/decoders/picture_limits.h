#pragma once

#include <cstdint>

namespace quintor {

/// A width or height beyond this is no photograph: the decoders that the file's header alone cannot bound refuse it.
constexpr std::uint32_t maxPictureSide = 1 << 18;

} // namespace quintor

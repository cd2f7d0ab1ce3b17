#pragma once

// What the reader of WMF pictures and the drawer that it starts for each of them tell each other
// (imaging/decoders/wmf_decoder.cpp, imaging/wmf_drawer/main.cpp).
//
//     quintor-wmf size MAX_BYTES
//     quintor-wmf draw MAX_BYTES DENSITY
//
// The drawing comes on standard input. The drawer holds at most MAX_BYTES of pixels, and draws at DENSITY dots an inch
// ("72x72" is the frame's own size). Standard output gets a `DrawnFrame` and, for a drawing, its rows, top first, of
// one byte a pixel when it is grey, else four: 0xffRRGGBB in the machine's order. The exit code says how it ended.

#include <cstdint>

namespace quintor::wmf_drawer {

inline constexpr const char* programName = "quintor-wmf";

enum class Exit : int { Drawn = 0, Damaged = 3, TooCostly = 4, Usage = 5 };

struct DrawnFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t grey = 0;
};

} // namespace quintor::wmf_drawer

// make_scene PHOTOS POINTS RAYS FILE [POSITION_ERROR ANGLE_ERROR]
//
// Writes a generated scene (tests/support/scenes/synthetic_scene.h) as a scene file for adjust_scene: a ring of
// PHOTOS photographs of 6000 x 4000 pixels round a cloud of POINTS points, each marked on RAYS neighbouring
// photographs with half a pixel of noise. PHOTOS may also be PHOTOSxLAPS, for a ring that goes round so many times.
// The stations are misplaced by POSITION_ERROR of the object's size and turned by ANGLE_ERROR degrees: 0.05 and 3 by
// default, as in the processing benchmark's Process; its Large places them within 0.01 and 1 degree, and its 500
// photographs go round three times.

#include "core/strings.h"
#include "support/scenes/scene_file.h"
#include "support/scenes/synthetic_scene.h"

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const auto whole = [&](std::size_t i) { return quintor::ParseInt(words[i]).value_or(0); };
    const auto lapped = [&]() -> std::vector<quintor::Point3DDouble> {
        const std::size_t by = words.empty() ? std::string_view::npos : words[0].find('x');
        if (by == std::string_view::npos)
            return {};
        return quintor::LappedRingOfViewpoints(quintor::ParseInt(words[0].substr(0, by)).value_or(0),
                                               quintor::ParseInt(words[0].substr(by + 1)).value_or(1));
    }();
    const int photos = lapped.empty() ? (words.empty() ? 0 : whole(0)) : static_cast<int>(lapped.size());
    const auto number = [&](std::size_t i, double otherwise) {
        return i < words.size() ? quintor::ParseDouble(words[i]).value_or(-1.0) : otherwise;
    };
    if ((words.size() != 4 && words.size() != 6) || photos < 3 || whole(1) < 1 || whole(2) < 2 ||
        number(4, 0.05) < 0.0 || number(5, 3.0) < 0.0) {
        std::fputs("Usage: make_scene PHOTOS POINTS RAYS FILE [POSITION_ERROR ANGLE_ERROR]\n", stderr);
        return 2;
    }
    try {
        const quintor::SyntheticScene scene = quintor::MakeScene({.photos = photos,
                                                                  .points = whole(1),
                                                                  .marksPerPoint = whole(2),
                                                                  .noise = 0.5,
                                                                  .positionError = number(4, 0.05),
                                                                  .angleError = number(5, 3.0),
                                                                  .imageWidth = 6000,
                                                                  .imageHeight = 4000,
                                                                  .viewpoints = lapped});
        quintor::WriteSceneFile(scene.input, std::string(words[3]));
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_scene: %s\n", failure.what());
        return 2;
    }
}

#pragma once

#include "raster/pipeline/view_projection.h"

#include <vector>

// Clipping in place, with `scratch` as working space that the caller keeps between polygons. An open chain is a marker
// or a line: it has no edge from its last point back to its first. What lies wholly outside becomes empty.

namespace quintor {

enum class Chain { Open, Closed };

void ClipToHither(std::vector<CameraPoint>& points, Chain chain, std::int64_t hitherDepth,
                  std::vector<CameraPoint>& scratch);
void ClipToBox(std::vector<ScreenPoint>& points, Chain chain, const PixelBox& box, std::vector<ScreenPoint>& scratch);

} // namespace quintor

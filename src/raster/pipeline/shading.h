#pragma once

#include "raster/pipeline/render_view.h"
#include "raster/scene/colour_word.h"

namespace quintor {

/// For Lighting::colourCapacity: only a device with 4 bits per pixel gets the 16-colour shading.
int ColourCapacityOfDepth(int bitsPerPixel);

/// 128 times the cosine between the normal and the way from `vertex` to the light; 127 when there is no such way.
int PolygonLight(const FixedVector& normal, const RenderPoint& vertex, const Lighting& lighting);

/// The colour word to draw with, given the result of PolygonLight. Its low byte is a grey level on a metallic surface
/// and holds a table entry on any other.
ColourWord ShadeSurfaceColour(ColourWord colour, int light, const Lighting& lighting);

} // namespace quintor

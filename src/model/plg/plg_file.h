#pragma once

#include "model/plg/plg_parser.h"
#include "numerics/points.h"

#include <memory>
#include <string>

namespace quintor {

class ThreeDShape;

struct PlgFile {
    PlgObject object;
    PlgSections sections;
};

inline Point3DDouble ToPoint(const PlgTriple& triple)
{
    return {static_cast<double>(triple[0]), static_cast<double>(triple[1]), static_cast<double>(triple[2])};
}

/// Reads a shape file; a relative name is looked for in the data directory. Throws a MessageException for a file that
/// is not a valid PLG file and when too many files are open, and a FileException when it cannot be read otherwise.
PlgFile ReadPlgFile(const std::string& fileName);

/// The object's polygons in file order, in the model's axes (z up). Vertices that no polygon uses are left out.
std::shared_ptr<ThreeDShape> BuildShapeFromPlg(std::string name, const PlgObject& object);

/// The shape of a file, named after it. Fails as ReadPlgFile does.
std::shared_ptr<ThreeDShape> ReadPlgShape(const std::string& fileName);

} // namespace quintor

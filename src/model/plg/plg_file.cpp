/*
 * Loads PLG files in two stages: the text is read and parsed into plain data, and that data can
 * then be turned into a shape with one face for each polygon.
 */
#include "model/plg/plg_file.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/preferences.h"
#include "core/texts/shape_texts.h"
#include "model/layout/shape_3d.h"

namespace quintor {
namespace {

std::string ReadDataFile(const std::string& fileName)
{
    try {
        return ReadWholeFile(DataDirectory() / fileName);
    } catch (const FileException& failure) {
        // This one cause is reported as a message that names the file; other failures go on to the
        // caller unchanged.
        if (failure.GetCause() == FileException::Cause::TooManyOpenFiles)
            throw MessageException(texts::tooManyOpenFiles, fileName);
        throw;
    }
}

} // namespace

PlgFile ReadPlgFile(const std::string& fileName)
{
    if (HasExtension(fileName, ".plg")) {
        const std::string text = ReadDataFile(fileName);
        PlgParser parser(text);
        if (auto object = parser.ReadObject())
            return {std::move(*object), parser.ReadSections()};
    }
    // Reached by a wrong extension, which is refused before the file is opened, and by geometry
    // that does not parse.
    throw MessageException(texts::invalidFileFormat, fileName, "PLG");
}

std::shared_ptr<ThreeDShape> BuildShapeFromPlg(std::string name, const PlgObject& object)
{
    auto shape = std::make_shared<ThreeDShape>(std::move(name));
    for (const PlgPolygon& polygon : object.polygons) {
        auto face = std::make_shared<PolygonData>();
        face->SetColour(polygon.colour);
        for (const int index : polygon.vertices) {
            // There is no range check here: the indices must have passed the one in
            // PlgParser::ReadPolygons.
            Point3DDouble corner = ToPoint(object.vertices[index]);
            // The file has y up and the model z up, so (1, 2, 3) becomes (1, 3, 2).
            corner.swapYZ();
            face->AddPoint(corner);
        }
        shape->AddFeature(std::move(face));
    }
    shape->CreateMissingPointFeatures();
    return shape;
}

std::shared_ptr<ThreeDShape> ReadPlgShape(const std::string& fileName)
{
    return BuildShapeFromPlg(fileName, ReadPlgFile(fileName).object);
}

} // namespace quintor

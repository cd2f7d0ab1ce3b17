/*
 * Turns a project into one VRML scene: the model is converted, then header, coordinates, faces,
 * lines and points go into a pending file in that order. Faces and lines hold indices into the
 * single `Coordinate3` list and the point set draws from it too, so that list has to precede them.
 * A `false` return leaves before the commit at the end, which is the step that puts textures and
 * scene in place.
 */
#include "exports/vrml/vrml_file_writer.h"

#include "core/files.h"
#include "core/for_each_step.h"
#include "core/preferences.h"
#include "core/texts/export_texts.h"
#include "exports/exported_model.h"
#include "exports/vrml/face_looks.h"
#include "exports/vrml/texture_files.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"

#include <algorithm>

namespace quintor {

namespace {

/// How a face's colour is written.
struct MaterialSettings {
    static constexpr int maxDecimals = 20;

    // These initialisers run when a writer is built, so one export keeps the same values even if
    // the settings change meanwhile.
    double intensity = gPreferences.ReadDouble("AutoColorIntensity", 1.1, "Colors");
    // The clamp keeps a negative setting from reaching fmt as a precision, which it would reject
    // with an exception.
    int decimals = std::clamp(gPreferences.ReadInt("AutoColorDecPlaces", 6, "Colors"), 0, maxDecimals);
    std::string field = gPreferences.ReadString("AutoColorMaterial", "emissiveColor", "Colors");
};

// Holds only a reference to the file, which has to outlive it. The header opens the outer
// `Separator` and `WriteVRMLEnd` closes it, so both are needed around the shapes.
class VRMLFileWriter {
public:
    explicit VRMLFileWriter(AtomicFile& file) : file(file) {}

    void WriteVRMLHeader(bool withFaces)
    {
        // VRML readers recognise the file by this line, so nothing may be written ahead of it.
        WriteVRMLLine(0, "#VRML V1.0 ascii");
        WriteVRMLLine(0, "");
        WriteVRMLLine(0, "Separator {");
        WriteVRMLLine(1, "DEF SceneInfo Info {");
        WriteVRMLLine(2, "string \"Created by Tarn Systems' Quintor Kavo\"");
        WriteVRMLLine(1, "}");
        if (!withFaces)
            return;
        WriteVRMLLine(1, "ShapeHints {");
        WriteVRMLLine(2, "vertexOrdering  COUNTERCLOCKWISE");
        WriteVRMLLine(1, "}");
        WriteVRMLLine(1, "Material {");
        WriteVRMLLine(2, "ambientColor 0.9 0.9 0.9");
        WriteVRMLLine(1, "}");
    }

    void WriteVRMLCoordinates(const ExportedModel& model)
    {
        WriteVRMLLine(1, "Coordinate3 {");
        WriteVRMLLine(2, "point [");
        ForEachStep(texts::exportPointsStage, model.vertices, [&](const ExportedModel::Vertex& vertex) {
            const Point3DDouble& at = vertex.position;
            // Compares addresses, so the callback has to receive the elements of `model.vertices`
            // themselves and not copies.
            const bool isLast = model.hasLastPoint && &vertex == &model.vertices.back();
            WriteVRMLLine(3, "%f %f %f%c", at.x(), at.y(), at.z(), isLast ? ' ' : ',');
        });
        WriteVRMLLine(2, "] # end of point");
        WriteVRMLLine(1, "} #end of coord3");
    }

    // In VRML 1.0 a texture or material applies to the shapes that follow it. The face's own
    // `Separator` confines it, so that the next face or the line set does not inherit it.
    void WriteVRMLFace(const FaceLook& face)
    {
        const auto* texture = std::get_if<FaceTexture>(&face.look);
        const auto [first, second, third] = face.face.corners;
        WriteVRMLLine(1, "Separator {");
        if (texture)
            WriteTexture(*texture);
        else
            WriteMaterial(std::get<FaceColour>(face.look));
        WriteVRMLLine(2, "IndexedFaceSet {");
        WriteVRMLLine(3, "coordIndex[%d, %d, %d, -1]", first, second, third);
        if (texture)
            WriteVRMLLine(3, "textureCoordIndex [0,1,2,-1]");
        WriteVRMLLine(2, "}");
        WriteVRMLLine(1, "} #end %d", face.face.number);
    }

    void WriteVRMLLines(const std::vector<ExportedModel::Edge>& edges)
    {
        WriteVRMLLine(1, "IndexedLineSet {");
        WriteVRMLLine(2, "coordIndex [");
        ForEachStep(texts::featuresStage, edges, [&](const ExportedModel::Edge& edge) {
            // The -1 ends a polyline, which makes each edge a line of its own: ends 4 and 7 give
            // "4, 7, -1,".
            WriteVRMLLine(3, "%d, %d, -1,", edge.ends[0], edge.ends[1]);
        });
        WriteVRMLLine(2, "] # end of coordIndex");
        WriteVRMLLine(1, "} # end of IndexedLineSet");
    }

    void WriteVRMLPointSet()
    {
        WriteVRMLLine(1, "PointSet {");
        // A `numPoints` of -1 takes in the points from the start index to the end of the list, so
        // no count has to be passed.
        WriteVRMLLine(2, "startIndex 0 numPoints -1");
        WriteVRMLLine(1, "}");
    }

    void WriteVRMLEnd() { WriteVRMLLine(0, "} #EOF"); }

private:
    // `format` is read as a printf format. Text that varies, such as a file name, goes in as an
    // argument, where a percent sign has no special meaning.
    template <class... Arguments>
    void WriteVRMLLine(std::size_t indentDepth, const char* format, const Arguments&... arguments)
    {
        file.Write(std::string(indentDepth, '\t'));
        file.WriteLine(fmt::sprintf(format, arguments...));
    }

    // VRML counts t from the bottom row.
    void WriteTexture(const FaceTexture& texture)
    {
        const auto& [a, b, c] = texture.coordinates;
        WriteVRMLLine(2, "Texture2 { filename \"%s\" }", texture.fileName);
        // A corner at 0.25 from the top row is written as 0.75.
        WriteVRMLLine(2, "TextureCoordinate2 { point [%f %f, %f %f, %f %f] }", a.x(), 1.0 - a.y(), b.x(), 1.0 - b.y(),
                      c.x(), 1.0 - c.y());
    }

    void WriteMaterial(const FaceColour& colour)
    {
        const auto component = [&](double value) {
            // The width leaves room for one digit and the point. With intensity 1.1 and 6
            // decimals, 0.5 is written as 0.550000, while 0.95 comes to 1.045 and is held at
            // 1.000000.
            return fmt::format("{:{}.{}f}", std::clamp(value * material.intensity, 0.0, 1.0), material.decimals + 2,
                               material.decimals);
        };
        WriteVRMLLine(2, "Material { %s %s %s %s }", material.field, component(colour.red), component(colour.green),
                      component(colour.blue));
    }

    AtomicFile& file;
    MaterialSettings material;
};

std::vector<std::filesystem::path> ImagePathsOf(const Project& project)
{
    std::vector<std::filesystem::path> paths;
    for (const auto& photo : project.GetPhotoCollection().GetPhotographs())
        paths.push_back(photo->GetFileName());
    return paths;
}

} // namespace

bool WriteVRML(const Project& project, const std::filesystem::path& fileName, const VrmlOptions& options,
               ImageCache& images)
{
    Progress progress(texts::exportVrmlStage, 1, 5);
    const bool exportsAnything = options.exportPoints || options.exportLines || options.exportFaces;
    // With nothing chosen an empty model takes the place of the conversion, so the result is a
    // scene without shapes and not a failure.
    const auto model = exportsAnything ? ConvertModel(project, Units(UnitType::Metres)) : ExportedModel();
    if (!model)
        return false;
    const auto edges = model->All<ExportedModel::Edge>();
    // Tested before the output file is set up, so this refusal costs no writing.
    if (options.exportLines && edges.empty())
        return false;
    progress.Step(1);

    AtomicFile file(fileName);
    // Beside the file that is written, which a link may have put elsewhere: the references are relative to it.
    TextureFiles textures(file.GetTarget(), ImagePathsOf(project));
    VRMLFileWriter writer(file);
    writer.WriteVRMLHeader(options.exportFaces);
    writer.WriteVRMLCoordinates(*model);
    progress.Step(2);

    if (options.exportFaces) {
        const auto faces = ExtractFaceLooks(project, model->All<ExportedModel::Face>(), options, images, textures);
        // Header and coordinates are written by now, but only to the pending file, which is given
        // up uncommitted.
        if (faces.empty())
            return false;
        for (const FaceLook& face : faces)
            writer.WriteVRMLFace(face);
    }
    progress.Step(3);
    if (options.exportLines)
        writer.WriteVRMLLines(edges);
    progress.Step(4);
    if (options.exportPoints)
        writer.WriteVRMLPointSet();
    writer.WriteVRMLEnd();

    // Before the files take their places: a stop must not follow a finished export.
    progress.Step(5);
    textures.CommitWith(file);
    return true;
}

} // namespace quintor

/*
 * Writes a project as a text DXF file, in which a line with a group code is followed by a line
 * with its value. WriteDXF() converts the project to a model in the project's units, and the
 * writer then puts out the header, the tables and one ENTITIES section with the chosen kinds of
 * entity. Faces become either separate 3DFACE entities or one mesh, not both. All text passes
 * through Print() into an AtomicFile, which is committed only after the last line.
 */
#include "exports/dxf/dxf_file_writer.h"

#include "core/files.h"
#include "core/for_each_step.h"
#include "core/preferences.h"
#include "core/strings.h"
#include "core/texts/export_texts.h"
#include "exports/exported_model.h"
#include "model/project/project.h"
#include "numerics/extents.h"

#include <algorithm>

namespace quintor {

namespace {

using Face = ExportedModel::Face;

/// The spacing of the group codes below is uneven, and stays so: programs that read our files may rely on it.
class DXFFileWriter {
public:
    DXFFileWriter(const ExportedModel& model, const DxfOptions& options, AtomicFile& file)
        : model(model), options(options), file(file),
          decimalPlaces(std::clamp(options.decimalPlaces, 0, DxfOptions::maxDecimalPlaces)),
          export3DFaces(options.faces.exported && !options.meshFaces)
    {}

    void Write(Progress& progress)
    {
        WriteDXFHeader();
        WriteDXFTables();
        Print("  0\nSECTION\n  2\nENTITIES\n");
        if (options.points.exported)
            ForEachStep(texts::exportPointsStage, model.vertices, [&](const auto& vertex) { WriteDXFPoint(vertex); });
        // The steps run from 1 to 5: WriteDXF() takes the first and the last, this method those
        // between. A step is taken even when its kind is not exported.
        progress.Step(2);
        if (options.pointIds.exported)
            WriteDXFPointIds();
        progress.Step(3);
        if (options.lines.exported || export3DFaces)
            WriteDXFFeatures();
        progress.Step(4);
        if (options.faces.exported && options.meshFaces)
            WriteDXFPolyMesh();
        Print("  0\nENDSEC\n  0\nEOF\n");
    }

private:
    /// Whole lines, each ended by '\n'.
    template <class... Arguments>
    void Print(fmt::format_string<Arguments...> format, Arguments&&... arguments)
    {
        const std::string text = fmt::format(format, std::forward<Arguments>(arguments)...);
        for (std::string_view rest = text; !rest.empty();) {
            // The text must end in '\n', or the removal below would go past its end. An empty
            // value, such as an empty layer name, still gets a line, which keeps codes and values
            // paired.
            const std::string_view line = rest.substr(0, rest.find('\n'));
            file.WriteLine(line);
            rest.remove_prefix(line.size() + 1);
        }
    }

    void WriteDXFHeader()
    {
        // $PDMODE and $PDSIZE govern how points are displayed in the whole drawing, so they stand
        // here once and not with each POINT.
        Print("  0\nSECTION\n  2\nHEADER\n"
              "  9\n$PDMODE\n 70\n   34\n"
              "  9\n$PDSIZE\n 40\n   -3.5\n"
              "  0\nENDSEC\n");
    }

    void WriteDXFTables()
    {
        // Defines the line type CONTINUOUS, which each entry of the layer table names.
        Print("  0\nSECTION\n  2\nTABLES\n"
              "  0\nTABLE\n  2\nLTYPE\n 70\n 1\n"
              "  0\nLTYPE\n  2\nCONTINUOUS\n  70\n 64\n  3\nSolid line\n  72\n 65\n 73\n 0\n  40\n 0.0\n"
              "  0\nENDTAB\n");
        WriteDXFLayerTable();
        Print("  0 \nENDSEC\n");
    }

    // A mesh's layer is not listed; readers create it. Names that differ in case only are one layer to them.
    void WriteDXFLayerTable()
    {
        // Replaces the faces' own flag, so that their layer is listed only for single faces. The
        // views collected below may point into this copy, which lives until the end of the method.
        const DxfOptions::Kind faces{export3DFaces, options.faces.layer};
        std::vector<std::string_view> layers;
        for (const DxfOptions::Kind* kind : {&options.pointIds, &options.points, &options.lines, &faces}) {
            const auto isSame = [&](std::string_view layer) { return EqualsIgnoringCase(layer, kind->layer); };
            // With "Points" for the ids and "POINTS" for the points, only "Points" is listed, the
            // spelling met first.
            if (kind->exported && std::ranges::none_of(layers, isSame))
                layers.emplace_back(kind->layer);
        }

        // The number of layers precedes the entries, which is why they are collected first.
        Print("  0\nTABLE\n  2\nLAYER\n 70\n {}\n", layers.size());
        for (const std::string_view layer : layers)
            Print(" 0\nLAYER\n  2\n{}\n  70\n 0\n 62\n 7\n  6\nCONTINUOUS\n", layer);
        Print("  0\nENDTAB\n");
    }

    void StartEntity(std::string_view type, const DxfOptions::Kind& kind)
    {
        Print("  0\n{}\n  8\n{}\n", type, kind.layer);
    }

    /// `corner` is the position's number within its entity, from 0.
    void WriteDXFVertexCoords(const ExportedModel::Vertex& vertex, int corner)
    {
        for (int axis = 1; axis <= 3; ++axis)
            Print(" {}{}\n{:{}.{}f}\n", axis, corner, vertex.position.element(axis), decimalPlaces + 10, decimalPlaces);
    }

    void WriteDXFPoint(const ExportedModel::Vertex& vertex)
    {
        StartEntity("POINT", options.points);
        WriteDXFVertexCoords(vertex, 0);
    }

    void WriteDXFPointIds()
    {
        Extents box;
        for (const auto& vertex : model.vertices)
            box.AddPoint(vertex.position);
        // Ties the text to the size of the model: a diagonal of 50 with the default ratio of 0.02
        // gives a height of 1.0.
        const double textHeight = box.GetDiagonal() * gPreferences.ReadDouble("DxfNumHeightRatio", 0.02);

        ForEachStep(texts::numbersStage, model.vertices, [&](const auto& vertex) {
            StartEntity("TEXT", options.pointIds);
            WriteDXFVertexCoords(vertex, 0);
            Print(" 40\n{:14.8f}\n  1\n{}\n", textHeight, vertex.id);
        });
    }

    void WriteDXFFeatures()
    {
        ForEachStep(texts::featuresStage, model.features, [&](const auto& feature) {
            // A feature holds one kind at a time, so at most one of the two branches writes it.
            // Lines and faces thus keep the model's order.
            if (const auto* edge = std::get_if<ExportedModel::Edge>(&feature); edge && options.lines.exported)
                WriteDXFLine(*edge);
            if (const auto* face = std::get_if<Face>(&feature); face && export3DFaces)
                WriteDXF3DFace(*face);
        });
    }

    void WriteDXFLine(const ExportedModel::Edge& edge)
    {
        StartEntity("LINE", options.lines);
        WriteDXFVertexCoords(model.vertices[edge.ends[0]], 0);
        WriteDXFVertexCoords(model.vertices[edge.ends[1]], 1);
    }

    std::array<int, 3> OrderedCorners(const Face& face) const
    {
        std::array<int, 3> corners = face.corners;
        // Reversing a copy turns the winding round, for example 4, 7, 9 into 9, 7, 4; the model
        // keeps its own order.
        if (options.vertexOrder == DxfOptions::VertexOrder::AntiClockwise)
            std::ranges::reverse(corners);
        return corners;
    }

    void WriteDXF3DFace(const Face& face)
    {
        // One bit for each of the four edges of a 3DFACE: 1 + 2 + 4 + 8.
        constexpr int allEdgesHidden = 15;
        StartEntity("3DFACE", options.faces);
        int corner = 0;
        for (const int index : OrderedCorners(face))
            WriteDXFVertexCoords(model.vertices[index], corner++);
        WriteDXFVertexCoords(model.vertices[face.corners[2]], 3);
        Print(" 70\n    {}\n", options.edgesVisible ? 0 : allEdgesHidden);
    }

    void WriteDXFPolyMesh()
    {
        const std::vector<Face> faces = model.All<Face>();
        // Without faces no POLYLINE is started, so no mesh with zero counts is written.
        if (faces.empty())
            return;
        // Each face counts twice, once when its vertices are numbered and once when it is written.
        Progress progress(texts::polymeshStage, 1, 2 * static_cast<int>(faces.size()));
        int step = 0;

        // The mesh numbers its vertices from 1, in the order in which the faces first use them.
        std::vector<int> meshNumbers(model.vertices.size(), 0);
        std::vector<int> meshVertices;
        for (const Face& face : faces) {
            for (const int index : face.corners) {
                // Zero means not used yet, so a shared vertex is written once. Faces 5, 2, 7 and
                // 7, 2, 9 give the vertices 5, 2, 7, 9 the numbers 1 to 4, and the second face
                // becomes 3, 2, 4, or -3, -2, -4 with hidden edges.
                if (meshNumbers[index] == 0) {
                    meshVertices.push_back(index);
                    meshNumbers[index] = static_cast<int>(meshVertices.size());
                }
            }
            progress.Step(++step);
        }

        const std::string& layer = options.faces.layer;
        StartEntity("POLYLINE", options.faces);
        Print(" 66\n 1\n 10\n 0.0\n 20\n 0.0\n 30\n 0.0\n 70\n 64\n 71\n {}\n 72\n {}\n", meshVertices.size(),
              faces.size());
        // All positions come before the first face, in the order of their numbers, because the
        // faces refer to them by that order alone. Flag 192 marks a position, 128 a face.
        for (const int index : meshVertices) {
            Print(" 0\nVERTEX\n 8\n{}\n", layer);
            WriteDXFVertexCoords(model.vertices[index], 0);
            Print(" 70\n 192\n");
        }
        for (const Face& face : faces) {
            Print(" 0\nVERTEX\n 8\n{}\n 10\n 0.0\n 20\n 0.0\n 30\n 0.0\n 70\n 128\n", layer);
            int corner = 0;
            // A negative number hides the edge that starts at the vertex.
            for (const int index : OrderedCorners(face))
                Print(" 7{}\n {}\n", ++corner, options.edgesVisible ? meshNumbers[index] : -meshNumbers[index]);
            progress.Step(++step);
        }
        // Closes the run of VERTEX records that belongs to the POLYLINE.
        Print(" 0\nSEQEND\n 8\n{}\n", layer);
    }

    const ExportedModel& model;
    const DxfOptions& options;
    AtomicFile& file;
    int decimalPlaces;
    bool export3DFaces;
};

} // namespace

bool WriteDXF(const Project& project, const std::filesystem::path& fileName, const DxfOptions& options)
{
    Progress progress(texts::exportDxfStage, 1, 5);
    const bool exportsAnything =
        options.points.exported || options.pointIds.exported || options.lines.exported || options.faces.exported;
    // With nothing chosen the conversion is skipped, and a file with an empty ENTITIES section is
    // still written.
    const auto model = exportsAnything ? ConvertModel(project, project.GetUnits()) : ExportedModel();
    if (!model)
        return false;
    progress.Step(1);

    // Created only after the conversion has succeeded, so a return of false comes before any
    // output.
    AtomicFile file(fileName);
    DXFFileWriter(*model, options, file).Write(progress);
    // Before the file takes its place: a stop must not follow a finished export.
    progress.Step(5);
    file.Commit();
    return true;
}

} // namespace quintor

#pragma once

#include "numerics/points.h"
#include "numerics/units.h"

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace quintor {

class Project;
class SurfaceElement;

/// What can be exported of a project: its locatable points, each converted once, and the lines and surfaces that use no
/// others. Both lists keep the project's order.
struct ExportedModel {
    struct Vertex {
        int id = 0;
        Point3DDouble position;
    };
    struct Edge {
        std::array<int, 2> ends; ///< Indices into `vertices`.
    };
    struct Face {
        std::array<int, 3> corners; ///< Indices into `vertices`, in the surface's order.
        int number = 0;             ///< From 1, among all surfaces of the project, exported or not.
        const SurfaceElement* surface = nullptr;
    };

    /// The features of one kind.
    template <class Kind>
    std::vector<Kind> All() const
    {
        std::vector<Kind> result;
        for (const auto& feature : features)
            if (const Kind* wanted = std::get_if<Kind>(&feature))
                result.push_back(*wanted);
        return result;
    }

    std::vector<Vertex> vertices;
    std::vector<std::variant<Edge, Face>> features;
    bool hasLastPoint = false; ///< Whether the project's last point is among the vertices.
};

/// Puts the points through the project's scale and rotation and into `units`, under a progress stage. Nothing when
/// that transform cannot be applied or a locatable point has no position.
std::optional<ExportedModel> ConvertModel(const Project& project, const Units& units);

} // namespace quintor

#pragma once

#include "model/layout/face_pair.h"
#include "model/layout/shape_geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace quintor {

/// What turns a box of one size into one of another, axis by axis. An axis on which `from` is flat keeps the factor 1.
Point3DDouble ScaleFactors(const Point3DDouble& from, const Point3DDouble& to);

/// A polygonal model of an object: points, and the polygons, lines and named points that share them.
/// Indices count from 0; a query for something that is not there answers null or -1.
class ThreeDShape : public Archivable {
public:
    ThreeDShape() = default;
    /// The name is that of the file which the shape came from.
    explicit ThreeDShape(std::string name) : name(std::move(name)) {}
    ThreeDShape(const ThreeDShape&) = delete;
    ThreeDShape& operator=(const ThreeDShape&) = delete;

    void AddPoint(std::shared_ptr<ShapePoint> point) { points.push_back(std::move(point)); }
    void AddPointXYZ(double x, double y, double z);

    /// Each point of the feature gives way to an equal point of the shape, or else joins the shape.
    void AddFeature(std::shared_ptr<PolygonData> polygon);
    void AddLine(std::shared_ptr<GeomLine> line);
    void AddPointFeature(std::shared_ptr<GeomPoint> pointFeature);
    /// Gives a point feature to every point that has none.
    void CreateMissingPointFeatures();

    const std::string& GetName() const { return name; }
    bool IsPlgFile() const;

    const ShapePoints& GetPoints() const { return points; }
    const std::vector<std::shared_ptr<PolygonData>>& GetFeatures() const { return features; }
    const std::vector<std::shared_ptr<GeomLine>>& GetLines() const { return lines; }
    const std::vector<std::shared_ptr<GeomPoint>>& GetPointFeatures() const { return pointFeatures; }
    int GetNumberOfPoints() const { return static_cast<int>(points.size()); }
    /// The polygons only.
    int GetNumberOfFeatures() const { return static_cast<int>(features.size()); }
    int CountAllFeatures() const { return static_cast<int>(features.size() + lines.size() + pointFeatures.size()); }

    std::shared_ptr<ShapePoint> GetPoint(int index) const;
    std::shared_ptr<PolygonData> GetFeature(int index) const;
    int IndexOfPoint(const ShapePoint& point) const;
    int IndexOfFeature(const PolygonData& polygon) const;

    /// The first point with exactly these coordinates.
    std::shared_ptr<ShapePoint> FindEqualPoint(const Point3DDouble& position) const;
    std::shared_ptr<GeomPoint> FindPointFeature(const ShapePoint& point) const;
    /// An empty name finds nothing.
    std::shared_ptr<GeomPoint> FindPointFeatureByName(std::string_view pointName) const;
    /// Among those nearer than the maximum; among all when it is negative.
    std::shared_ptr<GeomPoint> FindNearestPointFeature(const Point3DDouble& position, double maxDistance) const;

    Extents GetExtents() const { return ExtentsOf(points); }

    /// Multiplies every point by the omega-phi-kappa rotation matrix. Degrees.
    void Rotate(double omega, double phi, double kappa);
    void Translate(const Point3DDouble& offset);
    /// About the origin, axis by axis.
    void Scale(const Point3DDouble& factors);
    /// Moves and stretches the shape to fill the box; where it is flat it stays flat. A box without size does nothing.
    void FitToExtents(const Extents& target);

    std::string_view ClassName() const override { return "ThreeDShape"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    void SharePoints(GeomFeature& feature);
    void RequireSharedPoints() const;

    std::string name;
    ShapePoints points;
    std::vector<std::shared_ptr<PolygonData>> features;
    std::vector<std::shared_ptr<GeomLine>> lines;
    std::vector<std::shared_ptr<GeomPoint>> pointFeatures;
    int shapeFlag = 1; ///< Only carried through files.
};

/// The editable shape of older project files. The layout that reads one hands its face pairs to an EditWorldObject.
class ThreeDEditShape : public ThreeDShape {
public:
    ThreeDEditShape() = default;
    explicit ThreeDEditShape(std::string name, const Point3DDouble& angles = {})
        : ThreeDShape(std::move(name)), angles(angles)
    {}

    /// Omega, phi and kappa, in degrees, with which the shape was loaded.
    const Point3DDouble& GetAngles() const { return angles; }
    const std::vector<FacePair>& GetFacePairs() const { return facePairs; }

    std::string_view ClassName() const override { return "ThreeDEditShape"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    Point3DDouble angles;
    std::vector<FacePair> facePairs;
};

} // namespace quintor

#pragma once

// The pieces of a ThreeDShape. Its features share its point objects, so moving a point reshapes all that use it.

#include "core/archive/archive.h"
#include "numerics/extents.h"
#include "numerics/points.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quintor {

/// A point with an identity, which the archive preserves.
class ShapePoint : public Point3DDouble, public Archivable {
public:
    ShapePoint() = default;
    explicit ShapePoint(const Point3DDouble& position) : Point3DDouble(position) {}

    void MoveTo(const Point3DDouble& position) { Point3DDouble::operator=(position); }

    std::string_view ClassName() const override { return "ShapePoint"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;
};

using ShapePoints = std::vector<std::shared_ptr<ShapePoint>>;

/// The box around the points; empty when there are none.
Extents ExtentsOf(const ShapePoints& points);

/// Points in order, with a renderer colour word.
class GeomFeature : public Archivable {
public:
    void AddPoint(std::shared_ptr<ShapePoint> point) { points.push_back(std::move(point)); }
    void AddPoint(const Point3DDouble& position) { AddPoint(std::make_shared<ShapePoint>(position)); }
    /// False when there is no point at the index.
    bool ReplacePoint(int index, std::shared_ptr<ShapePoint> point);

    const ShapePoints& GetPoints() const { return points; }
    /// Null when there is no point at the index.
    std::shared_ptr<ShapePoint> GetPoint(int index) const;
    int GetNumberOfPoints() const { return static_cast<int>(points.size()); }
    Extents GetExtents() const { return ExtentsOf(points); }

    std::uint16_t GetColour() const { return colour; }
    void SetColour(std::uint16_t colourWord) { colour = colourWord; }

    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

protected:
    void LoadPoints(ArchiveReader& archive);

private:
    std::uint16_t colour = 4;
    ShapePoints points;
};

/// A line between two points.
class GeomLine : public GeomFeature {
public:
    std::string_view ClassName() const override { return "GeomLine"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;
};

/// One named point: a corner of a shape, or the known position of a control point.
class GeomPoint : public GeomFeature {
public:
    /// Without a point, for the archive to fill.
    GeomPoint() { SetColour(0); }
    explicit GeomPoint(std::shared_ptr<ShapePoint> point) { AddPoint(std::move(point)); }
    explicit GeomPoint(const Point3DDouble& position, std::string name = {});
    /// The copy has a point of its own.
    GeomPoint(const GeomPoint& other) : GeomPoint(other.GetPosition(), other.pointName) {}
    GeomPoint& operator=(const GeomPoint&) = delete;

    const Point3DDouble& GetPosition() const;
    const std::string& GetName() const { return pointName; }
    void SetName(std::string name) { pointName = std::move(name); }

    /// Whether both hold the very same point object; equal coordinates are not enough.
    bool operator==(const GeomPoint& other) const { return GetPoint(0) == other.GetPoint(0); }

    std::string_view ClassName() const override { return "GeomPoint"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    std::string pointName;
};

/// A face, its points counter-clockwise as seen from outside, and the faces that are picked and moved with it.
class PolygonData : public GeomFeature {
public:
    /// One way only. The faces are not owned.
    void AttachFeature(const std::shared_ptr<PolygonData>& face) { attachedFeatures.push_back(face); }
    std::vector<std::shared_ptr<PolygonData>> GetAttachedFeatures() const;

    /// The right-hand unit normal of the first three points; about zero when they span no plane or are not there.
    Point3DDouble GetNormal() const;

    /// The points of this face and of those attached to it, each once.
    ShapePoints CollectAllPoints() const;

    /// The one axis, from 1, that the normal follows; nothing for a tilted or degenerate face.
    std::optional<int> NormalAxis() const;

    /// Moves all those points along the one axis that the normal follows, by the offset's coordinate on that axis.
    /// A tilted or degenerate face stays.
    void MoveAlongNormal(const Point3DDouble& offset);

    std::string_view ClassName() const override { return "PolygonData"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    std::vector<std::weak_ptr<PolygonData>> attachedFeatures;
};

} // namespace quintor

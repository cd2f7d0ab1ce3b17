#pragma once

#include "core/archive/archive.h"
#include "model/weak_list.h"
#include "numerics/points.h"

#include <memory>
#include <string>
#include <vector>

namespace quintor {

class FiducialPoint;

/// A reference mark of a camera whose nominal position on the film is known, in millimetres.
///
/// It lists its measurements on photographs (its marks) without owning them, so that a new nominal position
/// reaches the interior orientation of every photograph that measured it. A copy has its own list of the same marks.
class Fiducial : public Archivable, public std::enable_shared_from_this<Fiducial> {
public:
    Fiducial() = default;
    Fiducial(std::string name, const Point2DDouble& position);

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    const Point2DDouble& GetPosition() const { return position; }
    /// The photographs of the marks drop their interior orientation. Not undoable.
    void SetPosition(const Point2DDouble& newPosition);

    /// Counted from 1 within the camera; 0 until Camera::RenumberFiducials. Not archived.
    int GetNumber() const { return number; }
    void SetNumber(int newNumber) { number = newNumber; }

    std::vector<std::shared_ptr<FiducialPoint>> GetMarks() const { return marks.Lock(); }
    /// Ignores a mark that is listed already. The mark's own link is the caller's business, here and below.
    /// A place that is negative or beyond the list appends it.
    void AddMark(const std::shared_ptr<FiducialPoint>& mark, int place = -1);
    /// -1 when it is not listed.
    int GetMarkPlace(const FiducialPoint& mark) const { return marks.PlaceOf(mark); }
    /// False when the mark was not listed.
    bool RemoveMark(const FiducialPoint& mark);
    void ClearMarks();
    /// Makes every listed mark refer to this fiducial.
    void RelinkMarks();
    /// Leaves every mark without a fiducial, and the list empty: the fiducial is leaving its camera.
    void Detach();

    std::string_view ClassName() const override { return "Fiducial"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    int number = 0;
    WeakList<FiducialPoint> marks;
    Point2DDouble position;
    std::string name;
};

} // namespace quintor

#pragma once

#include "core/undo/changable_collection.h"
#include "model/photos/photograph.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace quintor {

class SurfaceElement;

/// The photographs of a project, in the order of their arrival. Dependents hear of each that comes or goes through a
/// CollectionRegChng<Photograph>; neither is undoable.
class PhotoCollection : public ChangableCollection<Photograph> {
public:
    const ChangableCollection<Photograph>& GetPhotographs() const { return *this; }

    /// Gives it the highest number in use plus 1, and the change agent.
    void AddPhotograph(const std::shared_ptr<Photograph>& photograph);
    /// Also detaches it and empties the undo list. PointManager::RemovePhotograph takes care of the features too.
    void RemovePhotograph(const Photograph& photograph);

    std::shared_ptr<Photograph> FindPhotographByNumber(int number) const;
    std::shared_ptr<Photograph> FindPhotographByPath(const std::filesystem::path& path) const;
    int CountPhotosWithStations(bool goodOnly = false) const;
    bool HasPhotoWithStation() const { return CountPhotosWithStations() > 0; }
    /// Those on which all three corners are marked.
    std::vector<std::shared_ptr<Photograph>> GetPhotosShowingSurface(const SurfaceElement& surface) const;

    /// The first photograph on which both points are marked, or null.
    std::shared_ptr<Photograph> FindPhotographShowingBoth(const ObjectPoint& a, const ObjectPoint& b) const;
    bool CanReferencePoints(const ObjectPoint& a, const ObjectPoint& b) const
    {
        return !FindPhotographShowingBoth(a, b);
    }
    /// Links every mark of the old point to the new, undoably.
    void ReplaceObjectPoint(const ObjectPoint& oldPoint, const std::shared_ptr<ObjectPoint>& newPoint) const;

    /// For the photographs; the collection itself records nothing.
    void SetChangeAgent(ChangeAgent* agent) override;

    void storeTo(ArchiveWriter& archive) const;
    void loadFrom(ArchiveReader& archive);

private:
    void AssignNextNumber(Photograph& photograph) const;

    ChangeAgent* photographsAgent = nullptr;
};

} // namespace quintor

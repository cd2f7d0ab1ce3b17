/*
 * Moves, stores and reads a point measured on a photograph. A move runs in a fixed order: the old
 * value is recorded for undo, the new one is set, a derived class drops what it had computed, and
 * the dependents are told last. New variances bypass all of that.
 */
#include "model/photos/photo_point.h"

#include "core/undo/change_agent.h"
#include "model/photos/photograph.h"

namespace quintor {

namespace {

constexpr double currentVersion = 1.2;

/// Far outside any image, and still within the integers in which windows draw.
constexpr double farthestPixel = 1e8;

} // namespace

PhotoPoint::PhotoPoint(const Point2DRandom& imagePosition, ChangeAgent* changeAgent)
    : imagePosition(imagePosition), changeAgent(changeAgent)
{}

void PhotoPoint::SetImagePosition(const Point2DRandom& position)
{
    // This must come while the member still holds the old position. Undo goes through the same
    // setter, so a restored position also reaches PositionChanged and the dependents.
    if (changeAgent)
        RecordValueChange(
            changeAgent, SharedFrom(*this), [](const PhotoPoint& point) { return point.GetImagePosition(); },
            [](PhotoPoint& point, const Point2DRandom& saved) { point.SetImagePosition(saved); });
    imagePosition = position;
    PositionChanged();
    NotifyChange(MovementRegChng());
}

void PhotoPoint::SetImageVariances(const Point2DRandom& variances)
{
    imagePosition.x().Variance() = variances.x().Variance();
    imagePosition.y().Variance() = variances.y().Variance();
}

void PhotoPoint::storeTo(ArchiveWriter& archive) const
{
    // An expired link would be written as null, which loadFrom refuses because it requires a
    // photograph.
    QUINTOR_CHECK(!photograph.expired());
    archive.WriteVersion(currentVersion);
    imagePosition.storeTo(archive);
    archive.WriteObject(GetPhotograph().get());
}

void PhotoPoint::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked("PhotoPoint", 1.0, currentVersion);
    LoadImagePosition(archive);
    // Records up to 1.1 name no photograph; Photograph::ClaimMarks fills the link in after
    // loading.
    if (version > 1.1)
        photograph = archive.ReadRequiredObject<Photograph>();
}

void PhotoPoint::LoadImagePosition(ArchiveReader& archive)
{
    imagePosition.loadFrom(archive);
    // A NaN coordinate fails this comparison too.
    RequireInFile(imagePosition.values().length() < farthestPixel, "a position near the image");
}

} // namespace quintor

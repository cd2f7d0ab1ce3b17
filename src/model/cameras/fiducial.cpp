/*
 * Keeps a camera's reference mark in step with its measurements on photographs. The list of marks
 * and each mark's link back are separate: adding, removing and clearing touch only the list, while
 * RelinkMarks and Detach change the links. Loading fills the list only.
 */
#include "model/cameras/fiducial.h"

#include "model/photos/fiducial_point.h"

namespace quintor {

namespace {

constexpr double currentVersion = 1.0;

} // namespace

Fiducial::Fiducial(std::string name, const Point2DDouble& position) : position(position), name(std::move(name)) {}

void Fiducial::SetPosition(const Point2DDouble& newPosition)
{
    position = newPosition;
    for (const auto& mark : GetMarks())
        mark->UpdatePhotograph();
}

void Fiducial::AddMark(const std::shared_ptr<FiducialPoint>& mark, int place)
{
    marks.Add(mark, place);
}

bool Fiducial::RemoveMark(const FiducialPoint& mark)
{
    return marks.Remove(mark);
}

void Fiducial::ClearMarks()
{
    marks.Clear();
}

void Fiducial::RelinkMarks()
{
    // shared_from_this needs a fiducial that a shared_ptr already owns; otherwise it throws.
    for (const auto& mark : GetMarks())
        mark->SetFiducial(shared_from_this());
}

void Fiducial::Detach()
{
    // A mark that has meanwhile moved to another fiducial keeps that link. The links must go
    // before the list is cleared, since the list is the way to the marks.
    for (const auto& mark : GetMarks())
        if (mark->GetFiducial().get() == this)
            mark->SetFiducial(nullptr);
    ClearMarks();
}

void Fiducial::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    archive.WriteString(name);
    position.storeTo(archive);
    archive.WriteObjects(GetMarks());
}

void Fiducial::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    name = archive.ReadString();
    position.loadFrom(archive);
    RequireInFile(position.isFinite(), "a finite fiducial position");
    for (const auto& mark : archive.ReadObjects<FiducialPoint>())
        AddMark(mark);
}

} // namespace quintor

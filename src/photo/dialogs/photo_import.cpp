/*
 * Compares the project's photographs with a list of chosen files by path, removes what is not
 * listed and then adds what is new. All questions come in the first pass, so a cancel there ends
 * the work before anything is added.
 */
#include "photo/dialogs/photo_import.h"

#include "core/messages.h"
#include "core/texts/project_setup_texts.h"
#include "model/project/point_manager.h"
#include "model/project/project.h"

#include <algorithm>

namespace quintor {
namespace {

Answer ConfirmRemoval(const Photograph& photograph)
{
    // A photograph without marked points or fiducial marks goes without a question, as no marking
    // work is lost.
    if (photograph.GetMarkedPoints().IsEmpty() && photograph.CountFiducialMarks() == 0)
        return Answer::Yes;
    return AskUser({.textId = texts::askRemoveMarkedPhoto.id,
                    .text = FormatText(texts::askRemoveMarkedPhoto, photograph.GetNumber()),
                    .canCancel = true});
}

void AddPhotograph(Project& project, const ChosenPhoto& chosen)
{
    const auto photograph = std::make_shared<Photograph>(chosen.fileName);
    photograph->SetImageSize(chosen.size.width(), chosen.size.height());
    photograph->SetCamera(project.GetDefaultCamera());
    project.GetPhotoCollection().AddPhotograph(photograph);
    if (ChangeAgent* agent = project.GetChangeAgent())
        agent->SetModified();
}

} // namespace

bool CommitPhotographs(const std::shared_ptr<Project>& project, const std::vector<ChosenPhoto>& chosen)
{
    // First, because a deleted mark that Undo could still bring back counts among the marks of its point.
    const PointManager pointManager(project);
    pointManager.ClearChanges();

    const PhotoCollection& photographs = project->GetPhotoCollection();
    // Runs over a copy, because RemovePhotograph changes the collection during the loop.
    for (const auto& photograph : std::vector(photographs.Elements())) {
        if (std::ranges::count(chosen, photograph->GetFileName(), &ChosenPhoto::fileName) > 0)
            continue;
        const Answer answer = ConfirmRemoval(*photograph);
        if (answer == Answer::Cancel)
            return false;
        // After a No the photograph stays in the project although it is not listed, and the loop
        // goes on.
        if (answer == Answer::Yes)
            pointManager.RemovePhotograph(*photograph);
    }
    for (const ChosenPhoto& each : chosen) {
        // Looks in the live collection, so a file that is listed twice is added only once.
        if (!photographs.FindPhotographByPath(each.fileName))
            AddPhotograph(*project, each);
    }
    return true;
}

} // namespace quintor

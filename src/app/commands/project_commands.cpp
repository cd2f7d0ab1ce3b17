#include "app/commands/project_commands.h"

#include "app/ondo_view.h"
#include "model/project/project.h"

namespace quintor {

void ProjectCommands::NewProject()
{
    const std::shared_ptr<Project> project = view.CreateNewProject();
    if (!project)
        return;
    view.SetProject(project);
    view.GetChangeAgent().SetModified();
}

} // namespace quintor

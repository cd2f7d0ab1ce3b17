#pragma once

#include "render/viewer/model_viewer.h"
#include "render/viewer/viewer_options.h"

#include <variant>
#include <vector>

namespace quintor {

class Feature;
class ObjectPoint;
class Project;
class ProjectRenderStore;

/// The 3D view of a whole project, which follows each of its edits.
class ProjectViewer : public ModelViewer {
    Q_OBJECT

public:
    /// Builds the scene, which the user may stop. The project is not kept alive.
    explicit ProjectViewer(const std::shared_ptr<Project>& project, QWidget* parent = nullptr);

    /// Shows another project from the same angles, or with null lets go of the model. The target stays, unless the new
    /// model lies somewhere else altogether.
    void SetProject(const std::shared_ptr<Project>& newProject);
    /// While set, changes are only noted: a few one by one, more as the need for a rebuild. Clearing it applies them.
    void SetDeferUpdates(bool defer);

    /// First takes in what the model has grown or shrunk by since the scene was built.
    void FitView() override;
    void ShowOptions() override;
    /// The direction always reads ViewDirection::None.
    const ViewerOptions& GetOptions() const { return options; }
    void SetOptions(const ViewerOptions& newOptions);

private:
    /// It holds its element, which may leave the project before the change is applied.
    struct Change {
        enum class Kind { Added, Removed, Edited };

        Kind kind;
        std::variant<std::shared_ptr<ObjectPoint>, std::shared_ptr<Feature>> element;

        bool operator==(const Change&) const = default;
    };

    void RegisterWithProject();
    void OnModelChange(Observable& sender, const RegisteredChange* notice);
    template <class Element>
    void OnElementChange(Observable& sender, const RegisteredChange* notice);
    void OnProjectChange();
    void Note(const Change& change);
    void Apply(const Change& change);
    bool ApplyToPoint(Change::Kind kind, const std::shared_ptr<ObjectPoint>& point);
    void Rebuild();
    void RebuildKeepingView();
    void AimAtModel();
    void LookFrom(ViewDirection direction);

    ProjectRenderStore& store;
    std::weak_ptr<Project> project;
    ViewerOptions options;
    double standardDistance;
    bool deferUpdates = false;
    bool queueOverflow = false;
    std::vector<Change> changeQueue;
    RegisteredObject observer;
};

} // namespace quintor

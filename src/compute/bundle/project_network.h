#pragma once

#include "compute/bundle/network.h"

#include <vector>

namespace quintor {

class ObjectPoint;
class Photograph;
class Project;

/// What takes part in the adjustment, in the project's order: the good points, and the good photographs that are
/// oriented. The driver has made good the weak ones that the pass takes.
std::vector<ObjectPoint*> UsablePoints(const Project& project);
std::vector<Photograph*> UsablePhotos(const Project& project);

/// The network of a project, and the way back into it. The project must not change in between.
class ProjectNetwork {
public:
    ProjectNetwork(Project& project, Calibration calibration, bool freeNetwork);

    Network& GetNetwork() { return network; }

    /// Gives the stations, cameras and points their values and variances from the network. After self-calibration a
    /// camera becomes the mean over all the stations that use it, those that took no part included.
    void WriteBack() const;

private:
    void AddPhotosAndMarks();
    void UpdateProjectCameras() const;

    Project& project;
    const std::vector<Photograph*> photos;
    const std::vector<ObjectPoint*> points;
    Network network;
};

} // namespace quintor

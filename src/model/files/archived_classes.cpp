/*
 * Builds one registry of the model's archivable classes and hands the same one to each caller;
 * ReadProject passes it to LoadFromBytes to load a project.
 */
#include "model/files/archived_classes.h"

#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"

namespace quintor {

const ClassRegistry& ArchivedClasses()
{
    // The lambda fills the registry before it becomes const. This runs once, at the first call,
    // even if several threads arrive together.
    static const ClassRegistry registry = [] {
        ClassRegistry classes;
        classes.Register<Project, ObjectPoint, Line, SurfaceElement>();
        classes.Register<Photograph, PhotoPoint, MarkedPoint, FiducialPoint>();
        classes.Register<Camera, Fiducial, CameraStation>();
        classes.Register<BasicAffine, Affine, Affine3Point>();
        classes.Register<CameraLayout, WorldObject, EditWorldObject, RestrictionPlane>();
        classes.Register<ThreeDShape, ThreeDEditShape, ShapePoint, GeomLine, GeomPoint, PolygonData>();
        return classes;
    }();
    return registry;
}

} // namespace quintor

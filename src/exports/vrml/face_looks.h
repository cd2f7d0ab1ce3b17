#pragma once

#include "exports/exported_model.h"
#include "exports/vrml/face_colour.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace quintor {

class ImageCache;
class Project;
class TextureFiles;
struct VrmlOptions;

struct FaceTexture {
    std::string fileName;
    std::array<Point2DDouble, 3> coordinates; ///< (s, t) of the face's corners, with t counted from the top row.
};

/// A face with what a photograph shows of it.
struct FaceLook {
    ExportedModel::Face face;
    std::variant<FaceColour, FaceTexture> look;
};

/// Chooses a photograph for each face and takes a texture or a colour from it, as the options say. The result keeps the
/// order of `faces`, without those that are not to be exported or that no readable photograph of the order shows.
std::vector<FaceLook> ExtractFaceLooks(const Project& project, const std::vector<ExportedModel::Face>& faces,
                                       const VrmlOptions& options, ImageCache& images, TextureFiles& textures);

} // namespace quintor

#pragma once

#include "core/files.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quintor {

class Image;

/// The texture file names that a VRML text refers to, in their order.
std::vector<std::string> TextureNamesIn(std::string_view vrml);

/// The JPEG textures of one VRML file, which lie beside it. Nothing on disk changes before Commit.
///
/// A texture replaces no file but one that the VRML file being replaced names, and never a photograph or a
/// write-protected file. `vrmlFile` is where the VRML file will be, its links followed.
class TextureFiles {
public:
    TextureFiles(std::filesystem::path vrmlFile, std::vector<std::filesystem::path> photographs);

    /// Stores the texture of that face and answers its name: "hous0007.jpg" for face 7 of house.wrl, or, when that is
    /// taken, "house_0007.jpg", "house_0007_2.jpg" and so on. Throws FileException.
    std::string Add(int faceNumber, const Image& texture);

    /// Puts the textures in place and then the VRML file. Should that fail, the textures that were new go again.
    void CommitWith(AtomicFile& vrml);

private:
    struct Texture {
        std::filesystem::path path;
        std::unique_ptr<AtomicFile> file;
    };

    std::string TextureFileName(int faceNumber) const;
    bool IsAvailable(const std::string& name) const;

    std::filesystem::path vrmlFile;
    std::vector<std::filesystem::path> photographs;
    std::set<std::string> replaceable;
    std::vector<Texture> textures;
};

} // namespace quintor

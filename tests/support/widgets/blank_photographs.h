#pragma once

// Projects whose photographs have image files but no marks yet, for the tests that mark them.

#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/scenes/synthetic_scene.h"
#include "uikit/qt_text.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace quintor {

inline void SavePicture(const QImage& picture, const std::filesystem::path& path)
{
    if (!picture.save(PathToQString(path)))
        throw std::runtime_error("cannot write " + path.string());
}

/// Gives each photograph a file of plain grey.
inline void WriteBlankPictures(const Project& project)
{
    for (const auto& photograph : project.GetPhotoCollection()) {
        const auto [width, height] = photograph->GetImageSize();
        QImage picture(width, height, QImage::Format_Grayscale8);
        picture.fill(128);
        photograph->SetFileName(std::filesystem::path(photograph->GetFileName()).replace_extension("bmp"));
        SavePicture(picture, photograph->GetFileName());
    }
}

inline std::shared_ptr<Project> MakeUnmarkedProject(const std::filesystem::path& folder, int photos,
                                                    QSize size = {400, 300})
{
    auto project = MakeScene({.photos = photos,
                              .points = 0,
                              .imageWidth = size.width(),
                              .imageHeight = size.height(),
                              .imageFolder = folder})
                       .project;
    WriteBlankPictures(*project);
    return project;
}

/// The church front, processed, on four photographs of 400 x 300 pixels whose files are plain grey.
inline std::shared_ptr<Project> MakeProcessedHouse(const std::filesystem::path& folder)
{
    auto project = MakeScene({.object = SceneObject::House,
                              .photos = 4,
                              .noise = 0.5,
                              .imageWidth = 400,
                              .imageHeight = 300,
                              .imageFolder = folder,
                              .processed = true})
                       .project;
    WriteBlankPictures(*project);
    return project;
}

} // namespace quintor

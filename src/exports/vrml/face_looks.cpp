/*
 * Gives each face a photograph and then, one photograph at a time, takes a texture or a colour
 * from it. BuildPhotoOrder filters the user's order, BuildFacePhotoList records the first choice
 * and the measurements of each face, and AverageImageScale turns those into one texture scale. The
 * loop in ExtractFaceLooks loads a photograph and hands its faces to ExtractLook; when loading
 * fails, they move to a photograph later in the order. The records are the shared state: their
 * photo decides in which pass they are handled.
 */
#include "exports/vrml/face_looks.h"

#include "core/errors.h"
#include "core/preferences.h"
#include "core/progress.h"
#include "core/texts/export_texts.h"
#include "exports/vrml/texture_extract.h"
#include "exports/vrml/texture_files.h"
#include "exports/vrml/vrml_options.h"
#include "imaging/image_cache.h"
#include "model/features/feature.h"
#include "model/photos/marked_point.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"

#include <algorithm>
#include <span>

namespace quintor {

namespace {

using PhotoOrder = std::vector<std::shared_ptr<Photograph>>;

/// A face and the photograph chosen for it.
struct TexturedFacePhoto {
    ExportedModel::Face face;
    std::shared_ptr<Photograph> photo;
    FaceMode mode = FaceMode::DoNotExport;
    TextureExtract::Triangle corners = {};   ///< Object space, before the user's scale and rotation.
    std::array<Point2DDouble, 3> marks = {}; ///< Image coordinates.
    double objectEdgeLength = 0.0;           ///< Of the longest edge.
    double imageEdgeLength = 0.0;            ///< Of the same edge, in pixels.

    // Depends on photo, so it has to run again whenever that changes. Each corner must have a mark
    // on that photograph.
    void Measure()
    {
        for (int i = 0; i < 3; ++i) {
            const auto& point = face.surface->GetElement(i);
            corners[i] = point->GetApproximation().value_or(Point3DRandom()).values();
            marks[i] = point->GetMarkedPointOnPhoto(*photo)->GetImagePosition().values();
        }
        // The edge is chosen in object space and reused in the image, so both lengths describe the
        // same edge even if another one is longer in the photograph.
        const std::size_t k = LongestEdge(corners);
        objectEdgeLength = Distance(corners[k], corners[(k + 1) % 3]);
        imageEdgeLength = Distance(marks[k], marks[(k + 1) % 3]);
    }
};

ImageFile ImageFileOf(const Photograph& photo)
{
    const auto [width, height] = photo.GetImageSize();
    return {photo.GetFileName(), QSize(width, height)};
}

bool HasReadableHeader(const Photograph& photo)
{
    try {
        ImageFileOf(photo).ReadInfo();
        return true;
    } catch (const FileException&) {
        return false;
    }
}

std::shared_ptr<const Image> TryToLoad(const Photograph& photo, ImageCache& images)
{
    try {
        return images.GetImage(ImageFileOf(photo));
    } catch (const FileException&) {
        return nullptr;
    }
}

PhotoOrder BuildPhotoOrder(const Project& project, const std::vector<int>& numbers)
{
    PhotoOrder order;
    for (const int number : numbers) {
        auto photo = project.GetPhotoCollection().FindPhotographByNumber(number);
        // A repeated number must go: the loop in ExtractFaceLooks would meet that photograph twice
        // and add its faces twice. The header is tried last, so that unknown and repeated numbers
        // cost no file access.
        if (photo && std::ranges::find(order, photo) == order.end() && HasReadableHeader(*photo))
            order.push_back(std::move(photo));
    }
    return order;
}

/// The first photograph that the surface faces; null when there is none.
std::shared_ptr<Photograph> ChooseFacePhoto(const SurfaceElement& surface,
                                            std::span<const std::shared_ptr<Photograph>> order)
{
    const auto found =
        std::ranges::find_if(order, [&](const auto& photo) { return surface.IsFacingPhoto(*photo) == true; });
    return found == order.end() ? nullptr : *found;
}

std::vector<TexturedFacePhoto> BuildFacePhotoList(const std::vector<ExportedModel::Face>& faces,
                                                  const VrmlOptions& options, const PhotoOrder& order)
{
    std::vector<TexturedFacePhoto> records;
    for (const ExportedModel::Face& face : faces) {
        const FaceMode mode =
            options.selectedSurfaces.contains(face.surface) ? options.faceModeSelected : options.faceModeOthers;
        auto photo = mode == FaceMode::DoNotExport ? nullptr : ChooseFacePhoto(*face.surface, order);
        if (photo) {
            records.push_back({face, std::move(photo), mode});
            records.back().Measure();
        }
    }
    return records;
}

/// Pixels per metre over the photo-mapped faces. One scale for all makes the textures equally detailed.
double AverageImageScale(const std::vector<TexturedFacePhoto>& records)
{
    double sum = 0.0;
    int count = 0;
    for (const TexturedFacePhoto& record : records) {
        if (record.mode == FaceMode::PhotoMap && record.objectEdgeLength > negligibleMagnitude) {
            // Each face counts the same, whatever its size: 300 pixels over 3 m and 100 pixels
            // over 2 m give (100 + 50) / 2 = 75 pixels per metre.
            sum += record.imageEdgeLength / record.objectEdgeLength;
            ++count;
        }
    }
    return count == 0 ? 0.0 : sum / count;
}

std::optional<FaceTexture> ExtractTexture(const TexturedFacePhoto& record, const Image& pixels, double texelsPerMetre,
                                          TextureFiles& textures)
{
    constexpr double smallestSize = 2.0;
    // With fewer texels than this for each pixel, the nearest pixel does as well as a blend.
    constexpr double bilinearFrom = 0.7;

    // At 75 texels per metre a 3 m edge wants 225 texels. If it spans 300 pixels, the limit for
    // blending is 0.7 * 300 = 210, so the pixels are blended.
    const double size = texelsPerMetre * record.objectEdgeLength;
    // Written as a negation so that a NaN size is refused as well.
    if (record.mode != FaceMode::PhotoMap || !(size >= smallestSize))
        return std::nullopt;
    const int width = static_cast<int>(std::min<double>(size, TextureExtract::maxWidth));
    const auto mapping = TextureExtract::SetUpTriangleMapping(record.corners, width);
    if (!mapping)
        return std::nullopt;
    const auto texture = mapping->Extract(*record.photo, pixels, size > bilinearFrom * record.imageEdgeLength);
    if (!texture)
        return std::nullopt;
    return FaceTexture{textures.Add(record.face.number, *texture), mapping->GetTextureCoordinates()};
}

FaceLook ExtractLook(const TexturedFacePhoto& record, const Image& pixels, double texelsPerMetre,
                     TextureFiles& textures)
{
    // There is no texture for a face that is too small or degenerate, or when the photograph gives
    // no projection; such a face still gets a colour.
    if (auto texture = ExtractTexture(record, pixels, texelsPerMetre, textures))
        return {record.face, std::move(*texture)};
    const bool averaging = gPreferences.ReadInt("AutoColorAvgColors", 1, "Colors") != 0;
    return {record.face,
            AverageFaceColour(pixels, record.marks, averaging ? ColourSampling::Average : ColourSampling::Histogram)};
}

} // namespace

std::vector<FaceLook> ExtractFaceLooks(const Project& project, const std::vector<ExportedModel::Face>& faces,
                                       const VrmlOptions& options, ImageCache& images, TextureFiles& textures)
{
    const PhotoOrder order = BuildPhotoOrder(project, options.extractorOrder);
    std::vector<TexturedFacePhoto> records = BuildFacePhotoList(faces, options, order);
    // Fixed by the first choices; a face that moves to another photograph later keeps this scale.
    const double texelsPerMetre = AverageImageScale(records) * options.textureQuality;

    // Photograph by photograph, so that each is decoded once and only one is held at a time.
    std::vector<FaceLook> looks;
    Progress progress(texts::featuresStage, 1, static_cast<int>(records.size()));
    for (auto photo = order.begin(); photo != order.end(); ++photo) {
        const auto usesPhoto = [&](const TexturedFacePhoto& record) { return record.photo == *photo; };
        // Asked anew in each pass, since faces from a photograph that failed to load may have
        // arrived.
        if (std::ranges::none_of(records, usesPhoto))
            continue;

        const auto pixels = TryToLoad(**photo, images);
        for (TexturedFacePhoto& record : records) {
            if (!usesPhoto(record))
                continue;
            if (pixels) {
                looks.push_back(ExtractLook(record, *pixels, texelsPerMetre, textures));
                progress.Step(static_cast<int>(looks.size()));
            } else {
                // Only the photographs still to come are searched, so the loop reaches the new
                // choice. With order A, B, C and A failing to load, a face that otherwise faces
                // only C is handled in the pass for C. With no choice left, photo is null and
                // matches no later pass, so the face is dropped.
                record.photo = ChooseFacePhoto(*record.face.surface, {std::next(photo), order.end()});
                if (record.photo)
                    record.Measure();
            }
        }
    }
    // The looks were gathered by photograph; the numbers put them back in the project's order.
    std::ranges::sort(looks, {}, [](const FaceLook& look) { return look.face.number; });
    return looks;
}

} // namespace quintor

/*
 * Textures go through two phases here. While faces are exported, a name is picked against what
 * lies on disk and the JPEG goes into a pending file held in `textures`; the commit later puts the
 * pending files in place, the VRML file last. The replaceable names are read once, at
 * construction, from the VRML file about to be overwritten, so the object has to exist before that
 * file is committed. Name checks look at the disk and not at `textures`, so callers must give
 * distinct face numbers.
 */
#include "exports/vrml/texture_files.h"

#include "core/errors.h"
#include "imaging/image.h"

#include <QString>

#include <fmt/format.h>

#include <algorithm>

namespace quintor {

namespace {

std::set<std::string> TexturesNamedBy(const std::filesystem::path& vrmlFile)
{
    std::string content;
    try {
        content = ReadWholeFile(vrmlFile);
    } catch (const FileException&) {
        // A VRML file that does not exist yet or cannot be read makes no name replaceable, so
        // textures then take free names only.
        return {};
    }

    const std::vector<std::string> names = TextureNamesIn(content);
    return {names.begin(), names.end()};
}

/// Without what would end a VRML string, or be read as an escape or a folder separator.
QString SafeStem(const std::filesystem::path& vrmlFile)
{
    QString stem = QString::fromStdString(vrmlFile.stem().string());
    for (QChar& character : stem)
        if (character == u'"' || character == u'\\' || character < u' ')
            character = u'_';
    return stem;
}

std::string TextureBaseName(const QString& stem)
{
    constexpr std::size_t baseLength = 4;
    // Cuts by code points rather than UTF-16 units, so that a surrogate pair is not split; "House"
    // gives "hous".
    return QString::fromStdU32String(stem.toStdU32String().substr(0, baseLength)).toLower().toStdString();
}

/// A folder and a link to nowhere count too.
bool IsOccupied(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

} // namespace

std::vector<std::string> TextureNamesIn(std::string_view vrml)
{
    constexpr std::string_view opening = "filename \"";
    std::vector<std::string> names;
    for (auto start = vrml.find(opening); start != std::string_view::npos; start = vrml.find(opening, start)) {
        start += opening.size();
        // Without a closing quote the count exceeds what is left, and `substr` stops at the end of
        // the text.
        names.emplace_back(vrml.substr(start, vrml.find('"', start) - start));
    }
    return names;
}

// The parameter is already moved from when `replaceable` is set, hence `this->vrmlFile`; this
// relies on `vrmlFile` being declared first.
TextureFiles::TextureFiles(std::filesystem::path vrmlFile, std::vector<std::filesystem::path> photographs)
    : vrmlFile(std::move(vrmlFile)), photographs(std::move(photographs)), replaceable(TexturesNamedBy(this->vrmlFile))
{}

std::string TextureFiles::Add(int faceNumber, const Image& texture)
{
    std::string name = TextureFileName(faceNumber);
    std::filesystem::path path = vrmlFile.parent_path() / name;
    auto file = std::make_unique<AtomicFile>(path);
    file->Write(texture.EncodeJpeg());
    file->Finish();
    textures.push_back({std::move(path), std::move(file)});
    return name;
}

void TextureFiles::CommitWith(AtomicFile& vrml)
{
    vrml.Finish();
    std::vector<std::filesystem::path> created;
    try {
        for (const Texture& texture : textures) {
            // Asked before the commit, because afterwards the path is occupied either way and a
            // replaced texture would be taken for a new one.
            if (!IsOccupied(texture.path))
                created.push_back(texture.path);
            texture.file->Commit();
        }
        vrml.Commit();
    } catch (...) {
        std::error_code ignored;
        for (const auto& path : created)
            std::filesystem::remove(path, ignored);
        throw;
    }
}

std::string TextureFiles::TextureFileName(int faceNumber) const
{
    const QString stem = SafeStem(vrmlFile);
    std::string name = fmt::format("{}{:04}.jpg", TextureBaseName(stem), faceNumber);
    for (int attempt = 1; !IsAvailable(name); ++attempt)
        name = fmt::format("{}_{:04}{}.jpg", stem.toStdString(), faceNumber,
                           attempt > 1 ? fmt::format("_{}", attempt) : "");
    return name;
}

bool TextureFiles::IsAvailable(const std::string& name) const
{
    const std::filesystem::path path = vrmlFile.parent_path() / name;
    if (!IsOccupied(path))
        return true;
    // A texture that was write-protected after an earlier export is kept, and this one takes another name.
    std::error_code ignored;
    // An error in `equivalent`, as for a photograph that is gone, counts as a different file.
    return replaceable.contains(name) && FileExists(path) && !IsWriteProtected(path) &&
           std::ranges::none_of(photographs, [&](const auto& photograph) {
               return std::filesystem::equivalent(photograph, path, ignored);
           });
}

} // namespace quintor

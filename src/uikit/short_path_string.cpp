/*
 * Shortens a path by dropping leading directories, and falls back to the start of the file name
 * when even that does not fit.
 */
#include "uikit/short_path_string.h"

#include "uikit/qt_text.h"

namespace quintor {

ShortPathString::ShortPathString(const std::filesystem::path& path) : path(PathToQString(path)) {}

QString ShortPathString::GetShortened(int maximum) const
{
    const qsizetype longest = maximum - 1;
    if (path.size() < longest)
        return path;

    const qsizetype lastSlash = path.lastIndexOf('/');
    const QString fileName = path.mid(lastSlash + 1);
    const QString gap = "/...";
    if (gap.size() + 1 + fileName.size() > longest)
        return fileName.left(longest);

    const QString directory = path.left(lastSlash);
    // With a maximum of 20, /home/data/photos/a.jpg leaves 9 here and the tail must be shorter
    // than that: /photos fits, giving /.../photos/a.jpg.
    const qsizetype room = maximum - (fileName.size() + gap.size() + 2);
    qsizetype tail = directory.indexOf('/');
    while (tail >= 0 && directory.size() - tail >= room)
        tail = directory.indexOf('/', tail + 1);
    return gap + (tail >= 0 ? directory.mid(tail) : QString()) + '/' + fileName;
}

} // namespace quintor

/*
 * Converts between QString and the standard library's strings and paths; plain text goes through
 * UTF-8, paths through Qt's own encoding of file names.
 */
#include "uikit/qt_text.h"

#include <QFile>

namespace quintor {

QString ToQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

QString PathToQString(const std::filesystem::path& path)
{
    return QFile::decodeName(path.c_str());
}

std::filesystem::path ToPath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace quintor

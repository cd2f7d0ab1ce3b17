#pragma once

#include "core/text.h"

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace quintor {

/// Conversions between Qt's strings and the UTF-8 strings, paths and texts of the lower layers.
QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& text);

template <class... Arguments>
QString ToQString(Text text, const Arguments&... arguments)
{
    return ToQString(FormatText(text, arguments...));
}

QString PathToQString(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& name);

} // namespace quintor

/*
 * Splits paths by position alone, without touching the file system: '/', '\\' and a drive colon
 * end the folder part.
 */
#include "path_names.h"

namespace gridwise {

namespace {

std::string_view::size_type LastSeparator(std::string_view path)
{
    return path.find_last_of("/\\:");
}

}  // namespace

std::string_view::size_type ExtensionStart(std::string_view path)
{
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return dot;
    const auto separator = LastSeparator(path);
    // A dot before the last separator lies in a folder name, so "a.b/c" has no extension.
    if (separator != std::string_view::npos && separator > dot)
        return std::string_view::npos;
    return dot;
}

std::string StripExtension(std::string_view path)
{
    return std::string(path.substr(0, ExtensionStart(path)));
}

std::string ReplaceExtension(std::string_view path, std::string_view newExtension)
{
    return StripExtension(path) + std::string(newExtension);
}

std::string FolderPart(std::string_view path)
{
    const auto separator = LastSeparator(path);
    if (separator == std::string_view::npos)
        return {};
    return std::string(path.substr(0, separator + 1));
}

}  // namespace gridwise

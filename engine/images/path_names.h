#pragma once

#include <string>
#include <string_view>

namespace gridwise {

// Position of the full stop that starts the extension of the path's last
// component, or npos. Both '/' and '\\' separate components, and a drive
// colon ends the folder part as well.
std::string_view::size_type ExtensionStart(std::string_view path);

// The path without the extension of its last component (the whole path
// when that component has none).
std::string StripExtension(std::string_view path);

// The path with the extension of its last component replaced by
// newExtension, or newExtension appended when it has none.
std::string ReplaceExtension(std::string_view path, std::string_view newExtension);

// Everything up to and including the last separator or drive colon; empty
// when the path has none.
std::string FolderPart(std::string_view path);

}  // namespace gridwise

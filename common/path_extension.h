#pragma once

#include <string>
#include <string_view>

namespace common {

// Whether the last part of a path (after its final "/") holds a ".": only
// there is a dot an extension. A dot in a folder ("../lib/UTIL",
// "v1.2/UTIL") is part of the folder's name.
bool names_extension(std::string_view path);

// The path as written, with the extension appended where it names none:
// how include files and libraries are named. Names typed in a dialogue
// follow the stricter rule of default_extension.
std::string with_default_extension(std::string path, std::string_view extension);

}  // namespace common

/*
 * Decides from the text of a path alone, without asking the disk, whether a default extension has
 * to be appended.
 */
#include "common/path_extension.h"

#include "common/dialogue.h"

namespace common {

bool names_extension(std::string_view path) {
    const std::size_t last_part = path.rfind('/');
    const std::string_view name =
        last_part == std::string_view::npos ? path : path.substr(last_part + 1);
    // A dot at either end of the name counts too, so "UTIL." gets nothing appended.
    return name.find(kExtensionSeparator) != std::string_view::npos;
}

std::string with_default_extension(std::string path, std::string_view extension) {
    if (!names_extension(path)) {
        path += extension;
    }
    return path;
}

}  // namespace common

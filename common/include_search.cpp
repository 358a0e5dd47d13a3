/*
 * Resolves an include name by trying candidate paths in order and stopping at the first one
 * present, so an earlier place hides a file of the same name in a later one.
 */
#include "common/include_search.h"

#include <filesystem>

namespace common {
namespace {

std::optional<std::string> present(const FileSystem& files, const std::filesystem::path& folder,
                                   const std::string& name) {
    // The path is tidied as text alone: folder "src" with name "../lib/A.INC" gives "lib/A.INC".
    std::string candidate = (folder / name).lexically_normal().string();
    if (files.present(candidate)) {
        return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> find_include(const FileSystem& files, const std::string& name,
                                        const IncludePlaces& places) {
    if (std::filesystem::path(name).is_absolute()) {
        return files.present(name) ? std::optional<std::string>(name) : std::nullopt;
    }
    // An empty folder would join to the bare name and return it normalized instead of as written.
    if (!places.beside.empty()) {
        if (std::optional<std::string> beside = present(files, places.beside, name)) {
            return beside;
        }
    }
    if (files.present(name)) {
        return name;
    }
    for (const std::string& folder : places.folders) {
        if (std::optional<std::string> found = present(files, folder, name)) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace common

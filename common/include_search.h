#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_system.h"

namespace common {

// The extensions an include file and a library get when their names give
// none.
inline constexpr std::string_view kIncludeExtension = ".INC";
inline constexpr std::string_view kLibraryExtension = ".ML";

// Where an include file or a library named by a relative name is looked
// for: beside the file that names it (in its folder, when one is given),
// as compilers look for quoted includes; then from the folder the run
// started in; then in each search folder in order.
struct IncludePlaces {
    std::string beside;  // "" when only the start folder and the folders count
    const std::vector<std::string>& folders;
};

// The first name along the places that is present: beside and folder
// candidates come out lexically normal, the name itself as written. An
// absolute name is looked for as it stands. Nothing when none is present.
std::optional<std::string> find_include(const FileSystem& files, const std::string& name,
                                        const IncludePlaces& places);

}  // namespace common

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// file: URIs and the absolute paths they name. Paths are bytes; every byte
// outside the unreserved characters and "/" is percent-encoded.
std::optional<std::string> path_of_uri(std::string_view uri);
std::string uri_of_path(std::string_view path);

// A file name as a run names it (relative to the folder the server started
// in, or absolute) made absolute and normal, so that one file has one name.
std::string absolute_path(std::string_view name);

// An absolute path as a run started in the server's folder names the
// file: relative to that folder when the file is inside it, else as it
// is. Runs given such names say them in their texts as mkbas run there
// says them.
std::string name_from_start(std::string_view path);

}  // namespace lsp

#pragma once

#include <map>
#include <string>

namespace playground {

// Files as the page holds them: each name with its bytes.
using FileSet = std::map<std::string, std::string>;

}  // namespace playground

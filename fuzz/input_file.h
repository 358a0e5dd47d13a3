#pragma once

#include <string>

namespace fuzz {

// A file that a whole run finds before it starts: its name and bytes.
struct InputFile {
    std::string name;
    std::string bytes;
};

}  // namespace fuzz

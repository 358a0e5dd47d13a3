/*
 * Makes a uniquely named temporary folder on construction and deletes it on destruction.
 */
#include "debugger/session_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace debugger {

SessionFolder::SessionFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mkbas-debug-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the translated program: " +
                                 std::string(std::strerror(errno)));
    }
    path_ = pattern;
}

SessionFolder::~SessionFolder() {
    // Takes the error instead of an exception, which must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace debugger

#include "common/dialogue.h"

#include <sys/stat.h>

namespace common {

std::string default_extension(std::string name, std::string_view extension) {
    if (name.find(kExtensionSeparator) == std::string::npos) {
        name += extension;
    }
    return name;
}

std::string stem_of(std::string_view name) {
    return std::string(name.substr(0, name.find(kExtensionSeparator)));
}

bool file_present(const std::string& name) {
    struct stat info {};
    if (name.empty() || ::stat(name.c_str(), &info) != 0) {
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        return true;
    }
    return info.st_size > 0;
}

}  // namespace common

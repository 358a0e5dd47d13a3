#include "common/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

namespace common {

bool same_file(const std::string& first, const std::string& second) {
    struct stat first_info {};
    struct stat second_info {};
    const bool first_exists = ::stat(first.c_str(), &first_info) == 0;
    const bool second_exists = ::stat(second.c_str(), &second_info) == 0;
    if (first_exists && second_exists) {
        return first_info.st_dev == second_info.st_dev && first_info.st_ino == second_info.st_ino;
    }
    if (first_exists != second_exists) {
        return false;
    }
    std::error_code error;
    const auto first_path =
        std::filesystem::weakly_canonical(std::filesystem::absolute(first), error);
    if (error) {
        return first == second;
    }
    const auto second_path =
        std::filesystem::weakly_canonical(std::filesystem::absolute(second), error);
    if (error) {
        return first == second;
    }
    return first_path == second_path;
}

}  // namespace common

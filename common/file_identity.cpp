/*
 * Compares files by what their names lead to: by device and inode where they exist, by resolved
 * path where they do not, and by modification time.
 */
#include "common/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

namespace common {

std::filesystem::path resolved_path(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    // The limit of 40 hops ends a ring of links.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        // A relative target counts from the link's own folder: /a/b/x leading to ../y becomes
        // /a/b/../y.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

bool names_a_device(const std::string& name) {
    std::error_code error;
    // Normalizing works on the text alone and follows no links, so /dev/stdout keeps its prefix
    // while /dev/../tmp/x becomes /tmp/x.
    const std::string path = std::filesystem::absolute(name, error).lexically_normal().string();
    return !error && (path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0);
}

bool same_file(const std::string& first, const std::string& second) {
    struct stat first_info {};
    struct stat second_info {};
    const bool first_exists = ::stat(first.c_str(), &first_info) == 0;
    const bool second_exists = ::stat(second.c_str(), &second_info) == 0;
    if (first_exists && second_exists) {
        // Inode numbers are unique only within one device.
        return first_info.st_dev == second_info.st_dev && first_info.st_ino == second_info.st_ino;
    }
    if (first_exists != second_exists) {
        return false;
    }
    return resolved_path(first) == resolved_path(second);
}

bool modified_after(const std::string& first, const std::string& second) {
    struct stat first_info {};
    struct stat second_info {};
    if (::stat(first.c_str(), &first_info) != 0 || ::stat(second.c_str(), &second_info) != 0) {
        return false;
    }
    const auto& a = first_info.st_mtim;
    const auto& b = second_info.st_mtim;
    // Nanoseconds decide only within the same second; equal times give false.
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

}  // namespace common

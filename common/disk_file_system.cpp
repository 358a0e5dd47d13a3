/*
 * Answers the questions of the FileSystem interface from the real disk, mostly by handing each to
 * a shared helper, and writes outputs through StagedOutput.
 */
#include "common/disk_file_system.h"

#include <filesystem>

#include "common/dialogue.h"
#include "common/file_identity.h"
#include "common/staged_output.h"

namespace common {

bool DiskFileSystem::present(const std::string& name) const {
    return file_present(name);
}

bool DiskFileSystem::exists(const std::string& name) const {
    std::error_code error;
    // With the error argument, a failed query gives false instead of throwing.
    return !name.empty() && std::filesystem::exists(name, error);
}

NameKind DiskFileSystem::kind_of(const std::string& name) const {
    namespace fs = std::filesystem;
    std::error_code error;
    // An empty name gets a status of no type, which counts as kNothing.
    const fs::file_status status = name.empty() ? fs::file_status() : fs::status(name, error);
    if (!fs::exists(status)) {
        return NameKind::kNothing;
    }
    // /dev/stdout sent to a regular file has a regular status, so the name is tested too and gives
    // kOther.
    if (fs::is_regular_file(status) && !names_a_device(name)) {
        return NameKind::kFile;
    }
    return fs::is_directory(status) ? NameKind::kFolder : NameKind::kOther;
}

bool DiskFileSystem::same_file(const std::string& first, const std::string& second) const {
    // Unqualified, the name would find this method and call itself.
    return common::same_file(first, second);
}

std::unique_ptr<ByteSource> DiskFileSystem::open(const std::string& name) const {
    return open_file_source(name);
}

std::unique_ptr<OutputFile> DiskFileSystem::create(const std::string& name) {
    return std::make_unique<StagedOutput>(name);
}

}  // namespace common

#include "preprocessor/run_library_files.h"

#include <algorithm>
#include <filesystem>

namespace preprocessor {

std::string RunLibraryFiles::found(const std::string& name) const {
    namespace fs = std::filesystem;
    if (fs::path(name).is_absolute()) {
        return name;
    }
    if (!search_.beside.empty()) {
        const std::string beside = (fs::path(search_.beside) / name).lexically_normal().string();
        if (files_.present(beside)) {
            return beside;
        }
    }
    if (files_.present(name)) {
        return name;
    }
    for (const std::string& folder : search_.folders) {
        const std::string candidate = (fs::path(folder) / name).lexically_normal().string();
        if (files_.present(candidate)) {
            return candidate;
        }
    }
    return name;
}

std::optional<common::FileRole> RunLibraryFiles::written_as(const std::string& name) {
    const std::string file = found(name);
    const std::optional<common::FileRole> role = run_files_.written_as(file);
    if (role) {
        run_files_.note_read(file);
    }
    return role;
}

std::unique_ptr<common::SourceTextReader> RunLibraryFiles::open(const std::string& name) {
    const std::string file = found(name);
    run_files_.note_read(file);
    if (std::find(files_read_.begin(), files_read_.end(), file) == files_read_.end()) {
        files_read_.push_back(file);
    }
    return std::make_unique<common::SourceTextReader>(files_.open(file), dialect_);
}

}  // namespace preprocessor

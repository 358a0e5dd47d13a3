#include "preprocessor/run_library_files.h"

#include <filesystem>

namespace preprocessor {

std::string RunLibraryFiles::found(const std::string& name) const {
    namespace fs = std::filesystem;
    if (search_folders_.empty() || files_.present(name) || fs::path(name).is_absolute()) {
        return name;
    }
    for (const std::string& folder : search_folders_) {
        const std::string candidate = (fs::path(folder) / name).lexically_normal().string();
        if (files_.present(candidate)) {
            return candidate;
        }
    }
    return name;
}

bool RunLibraryFiles::is_output(const std::string& name) {
    const std::string file = found(name);
    if (!files_.same_file(file, output_name_)) {
        return false;
    }
    run_files_.note_read(file);
    return true;
}

std::unique_ptr<common::SourceTextReader> RunLibraryFiles::open(const std::string& name) {
    const std::string file = found(name);
    run_files_.note_read(file);
    return std::make_unique<common::SourceTextReader>(files_.open(file));
}

}  // namespace preprocessor

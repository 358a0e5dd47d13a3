/*
 * Resolves each library name along the search folders first, so that the role check, the notes of
 * what was read and the list of libraries all go by the found name rather than the name as
 * written.
 */
#include "preprocessor/run_library_files.h"

#include <algorithm>

#include "common/include_search.h"

namespace preprocessor {

std::string RunLibraryFiles::found(const std::string& name) const {
    return common::find_include(files_, name, {search_.beside, search_.folders}).value_or(name);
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
    // The linear search keeps the list in order of first opening, which a sorted set would lose.
    if (std::find(files_read_.begin(), files_read_.end(), file) == files_read_.end()) {
        files_read_.push_back(file);
    }
    return std::make_unique<common::SourceTextReader>(files_.open(file), dialect_);
}

}  // namespace preprocessor

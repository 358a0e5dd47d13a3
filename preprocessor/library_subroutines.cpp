#include "preprocessor/library_subroutines.h"

#include <algorithm>

#include "common/dialogue.h"
#include "common/file_identity.h"

namespace preprocessor {

bool DiskLibraryFiles::present(const std::string& name) {
    return common::file_present(name);
}

bool DiskLibraryFiles::is_output(const std::string& name) {
    return common::same_file(name, output_name_);
}

std::unique_ptr<common::SourceTextReader> DiskLibraryFiles::open(const std::string& name) {
    return std::make_unique<common::SourceTextReader>(common::open_file_source(name));
}

void RequestList::request(const std::string& name) {
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
        names_.push_back(name);
    }
}

}  // namespace preprocessor

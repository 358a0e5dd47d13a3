#include "preprocessor/run_library_files.h"

namespace preprocessor {

bool RunLibraryFiles::is_output(const std::string& name) {
    if (!files_.same_file(name, output_name_)) {
        return false;
    }
    run_files_.note_read(name);
    return true;
}

std::unique_ptr<common::SourceTextReader> RunLibraryFiles::open(const std::string& name) {
    run_files_.note_read(name);
    return std::make_unique<common::SourceTextReader>(files_.open(name));
}

}  // namespace preprocessor

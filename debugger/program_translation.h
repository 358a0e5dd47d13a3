#pragma once

#include <string>
#include <vector>

#include "common/diagnostic.h"
#include "common/file_system.h"
#include "common/source_map.h"

namespace debugger {

// The program translated for a debugging session: the BASIC in a folder
// of the session's own, so that no file of the user's is written.
struct TranslatedProgram {
    bool translated = false;
    std::string basic;      // the BASIC's absolute name
    common::SourceMap map;  // every name absolute
    std::vector<common::Diagnostic> diagnostics;
    // What the chain said beside its diagnostics ("mkbas: cannot find X"),
    // each line whole.
    std::vector<std::string> lines;
};

// Translates the source (.M or .P, found as mkbas finds it) as mkbas does,
// into folder, and reads neither map nor build record of an earlier build.
TranslatedProgram translate_for_debugging(const std::string& source, const std::string& folder,
                                          const std::vector<std::string>& include_folders,
                                          common::FileSystem& files);

}  // namespace debugger

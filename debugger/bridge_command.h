#pragma once

#include <string>
#include <vector>

#include "chain/interpreter_command.h"
#include "common/file_system.h"

namespace debugger {

// How the bridge is started: the Python that pcbasic's own launcher names
// in its "#!" line (another python3 on PATH may not import pcbasic), on
// the bridge's file.
struct BridgeCommand {
    std::vector<std::string> argv;  // argv[0] absolute
    std::string refusal;            // why there is none, for the user
};

// interpreter: pcbasic as mkbas names it (a bare name on PATH, or a path).
BridgeCommand bridge_command(const std::string& interpreter, const chain::CommandPlaces& places,
                             const std::string& bridge_file, const common::FileSystem& files);

// The Python program and its arguments from a launcher's first line;
// empty when it has none.
std::vector<std::string> launcher_interpreter(const std::string& first_line);

// The bridge's file: MKBAS_DEBUG_BRIDGE when set, else beside the
// installed mkbas (PREFIX/share/mkbas/bridge); a mkbas of the build tree
// without one there takes the source tree's.
std::string bridge_file_for(const std::string& mkbas_executable, const char* named_by_environment,
                            const common::FileSystem& files);

}  // namespace debugger

/*
 * Works out the command line that starts the debugger's bridge. bridge_file_for() picks the
 * script, and bridge_command() finds the interpreter's launcher, takes the program named in its
 * first line and puts the script after it. What goes wrong is told in the command's refusal, with
 * argv left empty.
 */
#include "debugger/bridge_command.h"

#include <filesystem>

#include "common/file_system.h"

namespace debugger {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBridgeName = "pcbasic_bridge.py";

std::string first_line_of(const std::string& file, const common::FileSystem& files) {
    const std::string bytes = common::whole_file(files, file);
    // Without a newline find() gives npos, and substr() then takes the whole file.
    return bytes.substr(0, bytes.find('\n'));
}

}  // namespace

// "#!/usr/bin/python3 -E" gives {"/usr/bin/python3", "-E"}. Runs of blanks make no empty words,
// and the '\r' of a line ended by CR LF is dropped as a blank.
std::vector<std::string> launcher_interpreter(const std::string& first_line) {
    std::vector<std::string> words;
    if (first_line.rfind("#!", 0) != 0) {
        return words;
    }
    std::string word;
    for (const char c : first_line.substr(2)) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

BridgeCommand bridge_command(const std::string& interpreter, const chain::CommandPlaces& places,
                             const std::string& bridge_file, const common::FileSystem& files) {
    BridgeCommand command;
    const std::string launcher = chain::interpreter_executable(interpreter, places);
    if (launcher.empty() || !files.present(launcher)) {
        command.refusal =
            "cannot find " + interpreter + " on PATH: the debugger runs programs on it";
        return command;
    }
    std::vector<std::string> python;
    try {
        python = launcher_interpreter(first_line_of(launcher, files));
    } catch (const std::exception&) {
        // A launcher that cannot be read gets the same refusal as one without a "#!" line.
        python.clear();
    }
    if (python.empty() || !fs::path(python.front()).is_absolute()) {
        command.refusal = launcher +
                          " names no Python in its first line: the debugger needs the "
                          "Python that runs pcbasic";
        return command;
    }
    if (!files.present(bridge_file)) {
        command.refusal = "cannot find the debugger's bridge " + bridge_file;
        return command;
    }
    command.argv = std::move(python);
    // No bytecode beside the bridge: its folder is the installation's.
    command.argv.push_back("-B");
    command.argv.push_back(bridge_file);
    return command;
}

std::string bridge_file_for(const std::string& mkbas_executable, const char* named_by_environment,
                            const common::FileSystem& files) {
    if (named_by_environment != nullptr && *named_by_environment != '\0') {
        return named_by_environment;
    }
    // For /opt/bin/mkbas this is under /opt/share/mkbas/bridge: the first parent_path() takes off
    // the file name, the second takes off bin.
    const fs::path installed =
        fs::path(mkbas_executable).parent_path().parent_path() / "share" / "mkbas" / "bridge" /
        kBridgeName;
    // Only a mkbas of the build tree falls back on the sources: an
    // installed one must not depend on them.
    const std::string build_tree = fs::path(MKBAS_BUILD_DIR).lexically_normal().string() + "/";
    // The slash at the end of build_tree keeps /src/build2/mkbas from passing for a file under
    // /src/build.
    if (!files.present(installed.string()) && mkbas_executable.rfind(build_tree, 0) == 0) {
        return (fs::path(BRIDGE_SOURCE_DIR) / kBridgeName).string();
    }
    return installed.string();
}

}  // namespace debugger

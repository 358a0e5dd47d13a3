/*
 * Turns a request to run a translated program into a command that still works once the child is
 * started in another folder. Relative paths are therefore joined to the caller's folder first, and
 * the program's own folder is taken from the result. The interpreter's base name then picks the
 * argument layout and the handling of keyboard input. The working folder and PATH enter through
 * CommandPlaces, though the PATH search still looks at the files on disk.
 */
#include "chain/interpreter_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace chain {
namespace {

// What execvp falls back to when PATH is unset.
constexpr std::string_view kDefaultSearchPath = "/bin:/usr/bin";

// Joined without resolving ".." or links: the path names what the user named.
std::string absolute_in(const std::string& folder, const std::string& path) {
    if (path.starts_with('/')) {
        return path;
    }
    if (path.empty() || path == ".") {
        return folder;
    }
    std::string_view relative = path;
    // Only leading "./" parts go: in /work, "././A.BAS" becomes /work/A.BAS, but "../A.BAS"
    // becomes /work/../A.BAS.
    while (relative.starts_with("./")) {
        relative.remove_prefix(2);
    }
    return folder.ends_with('/') ? folder + std::string(relative)
                                 : folder + '/' + std::string(relative);
}

// Needs a path that holds a slash: "/work/A.BAS" gives "/work", and "/A.BAS" gives "/" rather than
// an empty name.
std::string folder_of(const std::string& absolute_path) {
    const std::size_t slash = absolute_path.rfind('/');
    return slash == 0 ? std::string("/") : absolute_path.substr(0, slash);
}

std::string base_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_executable_file(const std::string& path) {
    struct stat status {};
    // Folders pass the X_OK test too when they may be searched, so the regular-file test is what
    // keeps them out.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string found_on_search_path(const std::string& name, const CommandPlaces& places) {
    const std::string_view search_path =
        places.search_path ? std::string_view(*places.search_path) : kDefaultSearchPath;
    std::size_t start = 0;
    for (;;) {
        // With no further colon, find returns npos and min turns it into the length:
        // "/bin:/usr/bin" gives ends 4 and 13.
        const std::size_t end = std::min(search_path.find(':', start), search_path.size());
        // An empty entry is the current folder, as the shells take it.
        const std::string folder(search_path.substr(start, end - start));
        const std::string candidate =
            absolute_in(places.current_folder, folder.empty() ? name : folder + '/' + name);
        if (is_executable_file(candidate)) {
            return candidate;
        }
        // Tested only after the candidate, so the last entry is tried too, even the empty one
        // after a trailing colon.
        if (end == search_path.size()) {
            return {};
        }
        start = end + 1;
    }
}

std::vector<std::string> pcbasic_arguments(const InterpreterRequest& request,
                                           const std::string& program) {
    // Positional arguments must come before pcbasic's options, so the
    // program is named by --run. -n runs it headless, -q quits when it ends,
    // and headless pcbasic writes to a terminal only unless given -o.
    std::vector<std::string> argv = {request.interpreter, "--run=" + program, "-q", "-n",
                                     "-o=STDOUT:"};
    argv.insert(argv.end(), request.options.begin(), request.options.end());
    return argv;
}

std::vector<std::string> plain_arguments(const InterpreterRequest& request,
                                         const std::string& program) {
    std::vector<std::string> argv = {request.interpreter};
    argv.insert(argv.end(), request.options.begin(), request.options.end());
    // The program comes after the user's options here, as the last argument.
    argv.push_back(program);
    return argv;
}

// pcbasic's options that name a keyboard input of their own.
bool names_keyboard_input(const std::vector<std::string>& options) {
    return std::any_of(options.begin(), options.end(), [](const std::string& option) {
        return option.starts_with("--input") || option == "-i" || option.starts_with("-i=");
    });
}

}  // namespace

CommandPlaces current_places() {
    CommandPlaces places;
    places.current_folder = std::filesystem::current_path().string();
    if (const char* search_path = std::getenv("PATH")) {
        // An unset PATH stays absent and gets the default folders; an empty one is kept, and the
        // search reads it as the current folder.
        places.search_path = search_path;
    }
    return places;
}

std::string interpreter_executable(const std::string& interpreter, const CommandPlaces& places) {
    if (interpreter.find('/') != std::string::npos) {
        // A name with a slash skips the search and is not checked here, so a missing file shows
        // only when it is started.
        return absolute_in(places.current_folder, interpreter);
    }
    if (interpreter.empty()) {
        return {};
    }
    return found_on_search_path(interpreter, places);
}

InterpreterCommand interpreter_command(const InterpreterRequest& request,
                                       const CommandPlaces& places) {
    InterpreterCommand command;
    command.executable = interpreter_executable(request.interpreter, places);
    const std::string program = absolute_in(places.current_folder, request.program);
    command.folder = folder_of(program);
    if (request.input) {
        command.input_file = absolute_in(places.current_folder, *request.input);
    }
    // Compares the last path part exactly: "/opt/bin/pcbasic" matches, "pcbasic3" does not.
    const bool is_pcbasic = base_name(request.interpreter) == "pcbasic";
    command.argv =
        is_pcbasic ? pcbasic_arguments(request, program) : plain_arguments(request, program);
    command.input_lines_end_in_cr = is_pcbasic;
    // With "--input=KEYS" or "-i" among the options the mark is off, while the line-end conversion
    // above stays on.
    command.mark_end_of_input = is_pcbasic && !names_keyboard_input(request.options);
    return command;
}

}  // namespace chain

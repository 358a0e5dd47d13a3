/*
 * Works out which files a command line means: an input whose extension was left off, an output or
 * map named after another file, and names that would clash on standard output. The functions for
 * names return strings and open nothing themselves; the two for a lacking input build the failure
 * summary.
 */
#include "common/command_line_files.h"

#include <filesystem>

#include "common/standard_streams.h"

namespace common {

namespace {

// A name that is there is taken as given, even without an extension. A name that has an extension
// is kept although no such file is there, so a later message shows what the user typed.
std::string given_or_with_extension(const std::string& given, bool there,
                                    std::string_view extension) {
    if (there || std::filesystem::path(given).has_extension()) {
        return given;
    }
    return given + std::string(extension);
}

}  // namespace

std::string input_file(const std::string& given, const FileSystem& files,
                       std::string_view extension) {
    return given_or_with_extension(given, files.present(given), extension);
}

std::string existing_input_file(const std::string& given, const FileSystem& files,
                                std::string_view extension) {
    return given_or_with_extension(given, files.exists(given), extension);
}

std::string output_file(const std::string& given, const std::string& input,
                        std::string_view extension) {
    if (!given.empty()) {
        return given;
    }
    // Input from a standard stream has no name to derive one from, so the output goes to the
    // standard stream as well.
    if (input == StandardStreams::kName) {
        return input;
    }
    // Only the last extension is replaced: with ".bas", "dir/a.b.src" becomes "dir/a.b.bas".
    return std::filesystem::path(input).replace_extension(extension).string();
}

std::string map_beside(const std::string& output, const FileSystem& files,
                       std::string_view extension) {
    // An empty result means that there is no map beside this output.
    if (StandardStreams::names_a_stream(output) || files.kind_of(output) == NameKind::kOther) {
        return "";
    }
    return std::filesystem::path(output).replace_extension(extension).string();
}

RunSummary missing_input(const std::string& program, const std::string& input) {
    return RunSummary::failure(program, input + ": no such file, or an empty one");
}

RunSummary absent_input(const std::string& program, const std::string& input) {
    return RunSummary::failure(program, input + ": no such file");
}

std::string standard_output_clash(const std::string& output, const std::string& map,
                                  const std::string& dependencies) {
    const auto standard = [](const std::string& name) { return name == StandardStreams::kName; };
    // An unset name is empty and so never counts as standard output; any --deps value at all
    // conflicts with an output there.
    if (!dependencies.empty() && standard(output)) {
        return "--deps needs an output file, not standard output";
    }
    if (standard(map) && standard(output)) {
        return "--map and the output cannot both go to standard output";
    }
    if (standard(map) && standard(dependencies)) {
        return "--map and --deps cannot both go to standard output";
    }
    return "";
}

}  // namespace common

/*
 * Writes a make rule that lists each file read once, on continued lines, followed by empty rules
 * for the files besides the source.
 */
#include "common/dependency_rule.h"

#include <algorithm>

namespace common {

std::string make_escaped(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '#') {
            escaped += '\\';
        } else if (c == '$') {
            escaped += '$';
        }
        escaped += c;
    }
    return escaped;
}

void write_dependency_rule(const std::string& target, const std::vector<std::string>& read,
                           TextFileWriter& writer) {
    // Each file once, in the order first read.
    std::vector<std::string> files;
    for (const std::string& name : read) {
        if (name != "-" && std::find(files.begin(), files.end(), name) == files.end()) {
            files.push_back(name);
        }
    }
    // Without a source file at the front, the empty rules start at index 0: reading "-" and
    // "a.inc" leaves only "a.inc" in files, and it needs its rule. Reading "main.src" and "a.inc"
    // starts at 1.
    const bool source_listed = !read.empty() && read.front() != "-";
    std::string rule = make_escaped(target) + ":";
    for (const std::string& name : files) {
        rule += " \\\n ";
        rule += make_escaped(name);
    }
    writer.write_line(rule);
    for (std::size_t i = source_listed ? 1 : 0; i < files.size(); ++i) {
        writer.write_line("");
        writer.write_line(make_escaped(files[i]) + ":");
    }
}

}  // namespace common

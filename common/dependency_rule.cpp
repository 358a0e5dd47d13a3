#include "common/dependency_rule.h"

#include <algorithm>

#include "common/file_system_error.h"

namespace common {
namespace {

bool needs_backslash(char c, RulePlace place) {
    switch (c) {
        case ' ':
        case '#':
        case ':':
        case '*':
        case '?':
        case '[':
        case ']':
            return true;
        case '%':
            return place == RulePlace::kTarget;
        default:
            return false;
    }
}

// Control characters shown as C writes them, so that the message stays on
// one line.
std::string shown(const std::string& name) {
    std::string text;
    for (const char c : name) {
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else {
            text += c;
        }
    }
    return text;
}

void refuse_unmakeable(const std::string& name) {
    if (const std::string reason = unmakeable_reason(name); !reason.empty()) {
        throw FileSystemError(shown(name), reason + "; no make rule written");
    }
}

}  // namespace

std::string make_escaped(const std::string& name, RulePlace place) {
    std::string escaped;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\\' && i + 1 < name.size() && needs_backslash(name[i + 1], place)) {
            escaped += '\\';
        } else if (needs_backslash(c, place)) {
            escaped += '\\';
        } else if (c == '$') {
            escaped += '$';
        }
        escaped += c;
    }
    return escaped;
}

std::string unmakeable_reason(const std::string& name) {
    // make ends a line at a newline, reads a tab as a blank, takes ';' for
    // the start of a recipe, '=' for an assignment and '|' for order-only
    // prerequisites, and a final backslash for a line continuation; no
    // escape changes that.
    if (name.find('\n') != std::string::npos) {
        return "make cannot read a newline in a file name";
    }
    if (name.find('\t') != std::string::npos) {
        return "make cannot read a tab in a file name";
    }
    for (const char c : {';', '=', '|'}) {
        if (name.find(c) != std::string::npos) {
            return std::string("make cannot read '") + c + "' in a file name";
        }
    }
    if (name.ends_with('\\')) {
        return "make cannot read a backslash at the end of a file name";
    }
    return {};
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
    refuse_unmakeable(target);
    for (const std::string& name : files) {
        refuse_unmakeable(name);
    }
    const bool source_listed = !read.empty() && read.front() != "-";
    std::string rule = make_escaped(target, RulePlace::kTarget) + ":";
    for (const std::string& name : files) {
        rule += " \\\n ";
        rule += make_escaped(name, RulePlace::kPrerequisite);
    }
    writer.write_line(rule);
    for (std::size_t i = source_listed ? 1 : 0; i < files.size(); ++i) {
        writer.write_line("");
        writer.write_line(make_escaped(files[i], RulePlace::kTarget) + ":");
    }
}

}  // namespace common

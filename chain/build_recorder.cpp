#include "chain/build_recorder.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "chain/build_record.h"
#include "common/file_system_error.h"

namespace chain {
namespace {

namespace fs = std::filesystem;

fs::path absolute_of(const std::string& name) {
    return fs::absolute(name.empty() ? fs::path(".") : fs::path(name)).lexically_normal();
}

std::string in_folder(const std::string& folder, const std::string& file_name) {
    return folder.empty() ? file_name : (fs::path(folder) / file_name).string();
}

}  // namespace

std::string relative_to(const std::string& folder, const std::string& name) {
    const fs::path relative = absolute_of(name).lexically_relative(absolute_of(folder));
    return relative.empty() ? name : relative.string();
}

std::string seen_from_start(const std::string& folder, const std::string& name) {
    const fs::path path(name);
    if (path.is_absolute() || folder.empty()) {
        return path.lexically_normal().string();
    }
    return (fs::path(folder) / path).lexically_normal().string();
}

std::string folder_of(const std::string& name) {
    return fs::path(name).parent_path().string();
}

bool same_folder(const std::string& first, const std::string& second) {
    return absolute_of(first) == absolute_of(second);
}

// The copy in the starting folder is there for a program that reads files
// of other folders (a tree built from its top with -I): the record beside
// the program serves the files of its own folder. A program outside the
// starting folder gets none, so a build of one elsewhere leaves nothing
// here.
bool BuildRecorder::wants_copy_here(const std::string& program,
                                    const std::vector<std::string>& read) {
    const std::string beside = folder_of(program);
    if (same_folder(beside, "")) {
        return false;
    }
    const std::string seen = relative_to("", program);
    if (fs::path(seen).is_absolute() || seen.rfind("..", 0) == 0) {
        return false;
    }
    return std::any_of(read.begin(), read.end(), [&](const std::string& name) {
        return name != "-" && !same_folder(folder_of(name), beside);
    });
}

void BuildRecorder::record(const std::string& program, const std::vector<std::string>& read) {
    record_in(folder_of(program), program, read);
    if (wants_copy_here(program, read)) {
        record_in("", program, read);
    }
}

void BuildRecorder::record_in(const std::string& folder, const std::string& program,
                              const std::vector<std::string>& read) {
    BuildRecord record;
    record.program = relative_to(folder, program);
    for (const std::string& name : read) {
        const std::string relative = relative_to(folder, name);
        if (name != "-" &&
            std::find(record.read.begin(), record.read.end(), relative) == record.read.end()) {
            record.read.push_back(relative);
        }
    }
    const std::string record_file = in_folder(folder, build_record_name(record.program));
    if (!may_replace(record_file)) {
        return;
    }
    try {
        const std::unique_ptr<common::OutputFile> file = files_.create(record_file);
        file->writer().set_line_ends(common::LineEnds::kUnix);
        write_build_record(record, file->writer());
        file->commit();
    } catch (const common::FileSystemError& error) {
        errors_ << "mkbas: this build is not recorded: " << error.what() << std::endl;
    }
}

// Only a record of ours is replaced, never a file of the user's that
// happens to bear its name.
bool BuildRecorder::may_replace(const std::string& record_file) {
    if (!files_.present(record_file)) {
        return true;
    }
    try {
        if (read_build_record(common::whole_file(files_, record_file))) {
            return true;
        }
    } catch (const common::FileSystemError&) {
    }
    errors_ << "mkbas: " << record_file
            << " is not a build record of mkbas: left as it is, and this build not recorded "
               "there"
            << std::endl;
    return false;
}

}  // namespace chain

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file_writer.h"

namespace chain {

// What one build of a program read, so that the program can be found from
// any file it reads. Every name is relative to the folder the record lies
// in, so that a tree moved as a whole keeps its records. Written as JSON
// lines: a header naming the program, then one object per file read.
struct BuildRecord {
    static constexpr std::string_view kFormat = "build-record";
    static constexpr int kVersion = 1;

    std::string program;
    std::vector<std::string> read;  // the program's own source first
};

// The file name of the record of a program, named relative to the
// record's folder: hidden, and ending in a way no source does, e.g.
// ".MAIN.M.mkbas-build"; a '/' of a program in another folder is "%2F".
std::string build_record_name(const std::string& program);
bool is_build_record_name(std::string_view file_name);

void write_build_record(const BuildRecord& record, common::TextFileWriter& writer);
// The record, or nothing when the text is not one (another file of such a
// name, or one cut short).
std::optional<BuildRecord> read_build_record(std::string_view text);

}  // namespace chain

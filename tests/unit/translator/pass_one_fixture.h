/*
 * Runs pass one on source text held in memory and gathers what it produces into plain strings and
 * vectors that a test can compare. A list of lines is joined with CR LF and handed on as a single
 * file; a map of names to bytes lets a test supply includes as well. The listing is cut back into
 * lines at the same CR LF pairs.
 */
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/diagnostic_console.h"
#include "common/error_count.h"
#include "common/memory_file_system.h"
#include "common/run_files.h"
#include "common/stop_request.h"
#include "common/text_file_writer.h"
#include "translator/label_table.h"
#include "translator/pass_one.h"
#include "translator/pass_one_lines.h"

namespace translator::testing_support {

// Source text as the DOS editors of our users write it.
inline std::string dos_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

inline std::vector<std::string> split_lines(const std::string& written) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text closed by CR LF counts as a line: "A\r\n\r\nB" gives "A" and "", and the unclosed
    // "B" is dropped.
    for (std::size_t end; (end = written.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(written.substr(start, end - start));
    }
    return lines;
}

// Pass one over in-memory files; the input is "PROG.P".
struct PassOneResult {
    // Each entry is the scratch line's number, a blank and its text, as in "1 GOTO @1".
    std::vector<std::string> scratch;
    std::vector<std::string> listing;
    std::string console;
    std::string diagnostics;  // the FILE:LINE lines
    std::string labels;       // in order of definition
    long long errors = 0;
    std::vector<std::string> included_files;
};

// The map needs an entry "PROG.P", the input name given to the pass below.
inline PassOneResult run_pass_one(const std::map<std::string, std::string>& files) {
    std::string listing_bytes;
    // Left empty, so a read from the console meets the end of input at once.
    std::istringstream in;
    std::ostringstream out;
    common::Console console(in, out, common::LineEndEcho::kByConsole);
    LabelTable labels;
    common::ErrorCount errors;
    common::MemoryFileSystem source_files;
    for (const auto& [name, bytes] : files) {
        source_files.put(name, bytes);
    }
    const common::RunFiles nothing_written(source_files);
    const common::StopRequest never_stop;
    PassOneLines scratch;
    std::ostringstream diagnostic_lines;
    common::DiagnosticEngine diagnostics(diagnostic_lines);
    PassOneResult result;
    {
        common::TextFileWriter listing(common::string_sink(listing_bytes));
        common::DiagnosticConsole dialogue(console, &listing);
        diagnostics.hand_first_to(dialogue);
        PassOne pass({source_files, nothing_written, "PROG.P", never_stop, common::gw_basic()},
                     {scratch, &listing, labels, errors, diagnostics});
        pass.run();
        // Taken here because the pass ends with this block.
        result.included_files = pass.included_files();
        // Closed before the bytes are split below, since text reaching the string later would be
        // missing from the result.
        listing.close();
    }
    scratch.for_each([&result](int number, std::string_view text, common::SourceLine) {
        result.scratch.push_back(std::to_string(number) + " " + std::string(text));
    });
    result.listing = split_lines(listing_bytes);
    result.console = out.str();
    result.diagnostics = diagnostic_lines.str();
    result.labels = labels.dump();
    result.errors = errors.value();
    return result;
}

// "PROG.P" is the only file here, so a source with includes needs the map overload.
inline PassOneResult run_pass_one(const std::vector<std::string>& source) {
    return run_pass_one(std::map<std::string, std::string>{{"PROG.P", dos_text(source)}});
}

}  // namespace translator::testing_support

#pragma once

#include <iosfwd>
#include <string>

#include "common/console.h"
#include "common/exit_status.h"
#include "common/file_system_error.h"

namespace common {

// How a run ended: the line the console shows (none for an empty input
// answer) or the message of a file-system failure, and the exit status.
// Both programs build their last words here.
class RunSummary {
  public:
    // "<OUTPUT> DONE!"
    static RunSummary done(const std::string& output);
    // "NAME VERB WITH  n ERROR(S)."; VERB is "ABORTED" or "PRODUCED".
    // The counts are those the diagnostics showed, warnings made errors by
    // -Werror among the errors; the console's count adds the errors it
    // alone shows.
    static RunSummary with_errors(const std::string& name, const std::string& verb, long long count,
                                  long long warnings = 0, long long console_only = 0);
    // A line such as "CANNOT OPEN X" or a refused name; exit status 1.
    static RunSummary refused(std::string line);
    // The same, where the command line words it otherwise than the
    // dialogue's console.
    static RunSummary refused(std::string console_line, std::string command_line_text);
    // How every program's command line refuses an output that names a
    // file the run reads: "cannot write the output X: it is an input file".
    static std::string output_names_an_input(const std::string& output);
    // An empty input answer: nothing to do, nothing said.
    static RunSummary nothing_to_do();
    // "PROGRAM: FILE: reason" on the error stream; exit status 2.
    static RunSummary file_system_failure(const std::string& program, const FileSystemError& error);
    // "PROGRAM: message" on the error stream; exit status 2.
    static RunSummary failure(const std::string& program, const std::string& message);

    ExitStatus status() const { return status_; }
    // The errors counted in the source (0 unless the run ended with them).
    long long error_count() const { return error_count_; }
    long long warning_count() const { return warning_count_; }
    // The same, counting too the warnings that a program before this one
    // in a chain gave, so that the summary counts what the user was shown.
    RunSummary after_warnings(long long earlier) const;
    // "2 errors, 1 warning", for a summary line of command-line use.
    std::string counts_text() const;
    const std::string& console_line() const { return console_line_; }
    const std::string& error_line() const { return error_line_; }

    // Prints the console line on the console, or the error line on the
    // error stream after the console is flushed, so the two keep their order.
    void report(Console& console, std::ostream& errors) const;
    // The same for command-line use, where the console says nothing: after
    // errors in the source one line "INPUT: 2 errors: no output written",
    // else the failure or the refusal, prefixed with the program's name.
    void report_on_command_line(const std::string& program, const std::string& input,
                                std::ostream& errors) const;

  private:
    RunSummary(ExitStatus status, std::string console_line, std::string error_line)
        : status_(status),
          console_line_(std::move(console_line)),
          error_line_(std::move(error_line)) {}

    ExitStatus status_;
    long long error_count_ = 0;
    long long warning_count_ = 0;
    std::string console_line_;
    std::string error_line_;
    std::string command_line_text_;  // of a refusal; empty: the console line
};

}  // namespace common

/*
 * Carries the outcome of a run as a status, error and warning counts, and ready-made lines for the
 * console and the error stream. The static functions build it, and the run's caller prints it in
 * one of two ways: report writes the console line and then the error line, while
 * report_on_command_line writes at most one line, to the error stream, and is silent for a plain
 * success.
 */
#include "common/run_summary.h"

#include <ostream>

#include "common/diagnostic_engine.h"

namespace common {

RunSummary RunSummary::done(const std::string& output) {
    std::string line = "<";
    line += output;
    line += "> DONE!";
    return RunSummary(ExitStatus::kDone, std::move(line), {});
}

// console_only raises the number in the console line but not the stored count: with count 3 and
// console_only 1 the line says 4 ERROR(S). while counts_text works from 3.
RunSummary RunSummary::with_errors(const std::string& name, const std::string& verb,
                                   long long count, long long warnings, long long console_only) {
    std::string line = name;
    line += ' ';
    line += verb;
    line += " WITH  ";
    line += std::to_string(count + console_only);
    line += " ERROR(S).";
    RunSummary summary(ExitStatus::kNotDone, std::move(line), {});
    summary.error_count_ = count;
    summary.warning_count_ = warnings;
    return summary;
}

std::string RunSummary::counts_text() const {
    // Qualified because the member of the same name hides the free function, which takes the two
    // counts.
    return common::counts_text(error_count_, warning_count_);
}

// Works on a copy, so 2 warnings here and 3 earlier give a summary with 5 and leave this one at 2.
RunSummary RunSummary::after_warnings(long long earlier) const {
    RunSummary summary = *this;
    summary.warning_count_ += earlier;
    return summary;
}

RunSummary RunSummary::refused(std::string line) {
    return RunSummary(ExitStatus::kNotDone, std::move(line), {});
}

// The second text replaces the console line only in report_on_command_line; report still prints
// the first.
RunSummary RunSummary::refused(std::string console_line, std::string command_line_text) {
    RunSummary summary = refused(std::move(console_line));
    summary.command_line_text_ = std::move(command_line_text);
    return summary;
}

std::string RunSummary::output_names_an_input(const std::string& output) {
    return "cannot write the output " + output + ": it is an input file";
}

RunSummary RunSummary::nothing_to_do() {
    return RunSummary(ExitStatus::kDone, {}, {});
}

// File "A.BAS" with reason "No space left" under program "mkbas" reads "mkbas: A.BAS: No space
// left".
RunSummary RunSummary::file_system_failure(const std::string& program,
                                           const FileSystemError& error) {
    std::string message = error.file();
    message += ": ";
    message += error.reason();
    return failure(program, message);
}

RunSummary RunSummary::failure(const std::string& program, const std::string& message) {
    std::string line = program;
    line += ": ";
    line += message;
    return RunSummary(ExitStatus::kFileSystemFailure, {}, std::move(line));
}

void RunSummary::report_on_command_line(const std::string& program, const std::string& input,
                                        std::ostream& errors) const {
    // Tested first because a failure has an empty console line, which the last branch would print
    // after the program's name.
    if (!error_line_.empty()) {
        errors << error_line_ << std::endl;
    } else if (status_ != ExitStatus::kDone && error_count_ > 0) {
        errors << input << ": " << counts_text() << ": no output written" << std::endl;
    } else if (status_ != ExitStatus::kDone) {
        errors << program << ": "
               << (command_line_text_.empty() ? console_line_ : command_line_text_) << std::endl;
    }
}

void RunSummary::report(Console& console, std::ostream& errors) const {
    if (!console_line_.empty()) {
        console.print_line(console_line_);
    }
    // Flushed before the error stream is written, so that the console line appears first where
    // both lead to the same terminal.
    console.flush();
    if (!error_line_.empty()) {
        errors << error_line_ << std::endl;
    }
}

}  // namespace common

#include "common/run_summary.h"

#include <ostream>

namespace common {

RunSummary RunSummary::done(const std::string& output) {
    std::string line = "<";
    line += output;
    line += "> DONE!";
    return RunSummary(ExitStatus::kDone, std::move(line), {});
}

RunSummary RunSummary::with_errors(const std::string& name, const std::string& verb,
                                   long long count) {
    std::string line = name;
    line += ' ';
    line += verb;
    line += " WITH  ";
    line += std::to_string(count);
    line += " ERROR(S).";
    RunSummary summary(ExitStatus::kNotDone, std::move(line), {});
    summary.error_count_ = count;
    return summary;
}

RunSummary RunSummary::refused(std::string line) {
    return RunSummary(ExitStatus::kNotDone, std::move(line), {});
}

RunSummary RunSummary::nothing_to_do() {
    return RunSummary(ExitStatus::kDone, {}, {});
}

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

void RunSummary::report(Console& console, std::ostream& errors) const {
    if (!console_line_.empty()) {
        console.print_line(console_line_);
    }
    console.flush();
    if (!error_line_.empty()) {
        errors << error_line_ << std::endl;
    }
}

}  // namespace common

#pragma once

#include <sstream>
#include <vector>

#include "common/command_line.h"
#include "common/console.h"
#include "common/diagnostic.h"
#include "common/exit_status.h"
#include "common/memory_file_system.h"
#include "common/run_environment.h"
#include "common/stop_request.h"
#include "playground/wasm/file_set.h"

namespace playground {

// The world of one run in the browser: the page's files in memory, a
// silent console, and standard error kept. Each diagnostic is kept as its
// record and also printed where the command line prints it, so that the
// messages read exactly as the program's standard error.
class RecordedRun : public common::DiagnosticConsumer {
  public:
    explicit RecordedRun(const FileSet& files)
        : inputs_(files),
          console_(console_in_, console_out_, common::LineEndEcho::kByConsole),
          printer_(errors_) {
        for (const auto& [name, bytes] : files) {
            files_.put(name, bytes);
        }
    }
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;

    common::RunEnvironment environment() { return {console_, errors_, files_, stop_, this}; }
    void consume(const common::Diagnostic& diagnostic) override {
        diagnostics_.push_back(diagnostic);
        printer_.consume(diagnostic);
    }

    common::MemoryFileSystem& files() { return files_; }
    std::string messages() const { return errors_.str(); }
    std::vector<common::Diagnostic> take_diagnostics() { return std::move(diagnostics_); }
    // The file's bytes, when the run wrote one of that name: an input left
    // as it was (the program of a refused run) is none.
    void copy_written(const std::string& name, FileSet& into) const {
        if (name.empty() || !files_.holds(name)) {
            return;
        }
        std::string bytes = files_.bytes(name);
        if (const auto input = inputs_.find(name);
            input == inputs_.end() || input->second != bytes) {
            into[name] = std::move(bytes);
        }
    }

  private:
    const FileSet& inputs_;  // the caller's, for the run's length
    common::MemoryFileSystem files_;
    std::istringstream console_in_;
    std::ostringstream console_out_;
    common::Console console_;
    std::ostringstream errors_;
    common::StandardErrorPrinter printer_;
    common::StopRequest stop_;
    std::vector<common::Diagnostic> diagnostics_;
};

// A command line refused before any run, as the program refuses it.
struct RefusedCommandLine {
    common::ExitStatus status;
    std::string messages;
};

inline RefusedCommandLine refused_command_line(std::string_view program, std::string_view message) {
    std::ostringstream errors;
    const common::ExitStatus status = common::report_usage_error(errors, program, message);
    return {status, errors.str()};
}

}  // namespace playground

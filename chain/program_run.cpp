#include "chain/program_run.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

#include "chain/import_origin.h"
#include "chain/interpreter_process.h"
#include "chain/line_origin.h"

namespace chain {
namespace {

const char* what_could_not_be_used(ProcessEnd::Unusable unusable) {
    switch (unusable) {
        case ProcessEnd::Unusable::kFolder:
            return "the program's folder";
        case ProcessEnd::Unusable::kInput:
            return "the input file";
        case ProcessEnd::Unusable::kInterpreter:
            break;
    }
    return "the interpreter";
}

// "FILE:LINE: runtime error: TEXT (BASIC line N)" at the line the map
// gives, with its notes (for an imported program, the numbered line it
// came from too, as --where shows it); at the BASIC file's own line when the map has
// none (numbered from 1, line N is the N-th).
void show_runtime_error(const common::RunEnvironment& environment, const common::SourceMap& map,
                        const std::string& output, int line, const common::Message& message) {
    const std::string basic_line = "BASIC line " + std::to_string(line);
    const common::MapEntry* entry = map.find_numbered(line);
    LineOrigin origin;
    if (entry != nullptr && !entry->from.empty()) {
        origin = origin_of(map, *entry, basic_line, imported_line_notes(environment.files));
    } else {
        origin.where = {output, line, 0};
    }
    common::DiagnosticEngine diagnostics(environment.errors);
    diagnostics.report(origin.where, message, origin.notes);
}

}  // namespace

common::ExitStatus run_translated_program(const common::RunEnvironment& environment,
                                          const MkbasOptions& options, const ChainJob& job,
                                          const common::SourceMap& map) {
    InterpreterRequest request;
    if (!options.interpreter.empty()) {
        request.interpreter = options.interpreter;
    }
    request.program = job.output;
    if (!options.input.empty()) {
        request.input = options.input;
    }
    request.options = options.interpreter_options;
    const InterpreterCommand command = interpreter_command(request, current_places());
    environment.errors.flush();
    const InterpreterRun run = run_program_on_interpreter(command, STDOUT_FILENO, environment.stop);
    const ProcessEnd& end = run.process.end;
    if (run.process.output_error == EPIPE) {
        // Whatever read the output went away (mkbas --run X | head -1): end
        // quietly, as a program that writes into a closed pipe does.
        return static_cast<common::ExitStatus>(128 + SIGPIPE);
    }
    if (run.process.output_error != 0) {
        environment.errors << "mkbas: cannot write the program's output: "
                           << std::strerror(run.process.output_error) << std::endl;
        return common::ExitStatus::kFileSystemFailure;
    }
    switch (end.how) {
        case ProcessEnd::How::kNotStarted:
            environment.errors << "mkbas: cannot run " << request.interpreter << ": "
                               << what_could_not_be_used(end.unusable) << ": " << end.reason
                               << std::endl;
            return end.unusable == ProcessEnd::Unusable::kInterpreter
                       ? common::ExitStatus::kCannotStart
                       : common::ExitStatus::kFileSystemFailure;
        case ProcessEnd::How::kKilled:
            environment.errors << "mkbas: " << request.interpreter << " was ended by signal "
                               << end.signal_number << std::endl;
            return common::ExitStatus::kRuntimeError;
        case ProcessEnd::How::kExited:
            break;
    }
    if (run.load_failure) {
        // The interpreter ran, but not the program as translated.
        common::DiagnosticEngine diagnostics(environment.errors);
        diagnostics.report({job.output, 0, 0}, {"program-not-run", {*run.load_failure}});
        return common::ExitStatus::kRuntimeError;
    }
    if (run.process.input_error != 0) {
        environment.errors << "mkbas: cannot read the input: "
                           << std::strerror(run.process.input_error) << std::endl;
        return common::ExitStatus::kFileSystemFailure;
    }
    if (run.input_ran_out) {
        const int line = run.runtime_error->line;
        show_runtime_error(environment, map, job.output, line, {"input-ran-out", {line}});
        return common::ExitStatus::kRuntimeError;
    }
    if (run.runtime_error) {
        const RuntimeError& error = *run.runtime_error;
        show_runtime_error(environment, map, job.output, error.line,
                           {"runtime-error", {error.message, error.line}});
        return common::ExitStatus::kRuntimeError;
    }
    return static_cast<common::ExitStatus>(end.status);
}

}  // namespace chain

/*
 * Runs the translated program in an interpreter process and reduces the outcome to one exit
 * status. The tests go from the outside in: trouble passing the output on, a process that did not
 * start or was killed, a program that did not load, unreadable input, and finally an error in the
 * program itself. The first that applies is reported, so their order decides which message the
 * user sees.
 */
#include "chain/program_run.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

#include "chain/interpreter_process.h"
#include "chain/runtime_error_report.h"
#include "common/diagnostic_engine.h"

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

}  // namespace

common::ExitStatus run_translated_program(const common::RunEnvironment& environment,
                                          const MkbasOptions& options, const ChainJob& job,
                                          const common::SourceMap& map) {
    InterpreterRequest request;
    // The field is assigned only when the option was given; otherwise the request keeps its own
    // default instead of an empty name. The input below is treated the same way.
    if (!options.interpreter.empty()) {
        request.interpreter = options.interpreter;
    }
    request.program = job.output;
    if (!options.input.empty()) {
        request.input = options.input;
    }
    request.options = options.interpreter_options;
    const InterpreterCommand command = interpreter_command(request, current_places());
    // The interpreter's output goes straight to the descriptor, so messages still buffered here
    // are written out before it starts.
    environment.errors.flush();
    const InterpreterRun run = run_program_on_interpreter(command, STDOUT_FILENO, environment.stop);
    const ProcessEnd& end = run.process.end;
    // Tested before end.how, so that a closed pipe is not reported as a failure of the
    // interpreter. With SIGPIPE at 13, as on Linux, the status is 141, the value a shell shows for
    // a process ended by that signal.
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
            // kCannotStart is kept for the interpreter itself; an unusable folder or input file
            // counts as a file system failure.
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
        // Line and column are 0 because a load failure carries no line number to look up in the
        // map.
        diagnostics.report({job.output, 0, 0}, {"program-not-run", {*run.load_failure}});
        return common::ExitStatus::kRuntimeError;
    }
    if (run.process.input_error != 0) {
        environment.errors << "mkbas: cannot read the input: "
                           << std::strerror(run.process.input_error) << std::endl;
        return common::ExitStatus::kFileSystemFailure;
    }
    // Tested before the general case because this outcome carries a runtime_error too: its line is
    // used, but the message says that the input ran out instead of repeating the interpreter's
    // words.
    if (run.input_ran_out) {
        const int line = run.runtime_error->line;
        report_runtime_error(environment, map, job.output, line, {"input-ran-out", {line}});
        return common::ExitStatus::kRuntimeError;
    }
    if (run.runtime_error) {
        const RuntimeError& error = *run.runtime_error;
        report_runtime_error(environment, map, job.output, error.line,
                             runtime_error_message(error));
        return common::ExitStatus::kRuntimeError;
    }
    // With nothing to report, the interpreter's own exit status becomes that of mkbas.
    return static_cast<common::ExitStatus>(end.status);
}

}  // namespace chain

/*
 * Runs the macro processor over source text held in memory and returns the text written, the
 * console text and the error count. process() builds the console, reader, writer and error
 * reporter as locals, so two runs share no state except a LibraryFiles object the caller passes to
 * both. The short overload supplies one that finds no library.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "common/diagnostic_console.h"
#include "preprocessor/macro_processor.h"

namespace preprocessor {

// A run without library files.
class NoLibraries : public LibraryFiles {
  public:
    bool present(const std::string&) override { return false; }
    std::optional<common::FileRole> written_as(const std::string&) override { return std::nullopt; }
    std::unique_ptr<common::SourceTextReader> open(const std::string&) override { return nullptr; }
};

// What a whole run of the macro processor, on a main input in memory,
// writes and says.
struct Processed {
    std::string output;
    std::string console;
    std::uint64_t error_count = 0;
};

inline Processed process(const std::string& source, LibraryFiles& libraries) {
    Processed result;
    std::istringstream no_answers;
    std::ostringstream console_text;
    common::Console console(no_answers, console_text, common::LineEndEcho::kByTerminal);
    common::SourceTextReader main_input(common::string_source(source));
    common::TextFileWriter output(common::string_sink(result.output));
    ErrorReporter errors;
    const common::StopRequest never_stop;
    MacroProcessor processor(main_input, output, libraries, errors, never_stop);
    std::ostringstream diagnostic_lines;
    common::DiagnosticEngine diagnostics(diagnostic_lines);
    common::DiagnosticConsole dialogue(console);
    diagnostics.hand_first_to(dialogue);
    // The processor's constructor takes the reporter, and the reporter takes its places from the
    // processor, so this link can be made only after both exist; it must stand before run() for
    // errors to reach the console text.
    errors.attach(diagnostics, processor.error_places());
    processor.run();
    output.close();
    result.console = console_text.str();
    result.error_count = errors.count();
    return result;
}

inline Processed process(const std::string& source) {
    NoLibraries libraries;
    return process(source, libraries);
}

}  // namespace preprocessor

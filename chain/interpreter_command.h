#pragma once

#include <optional>
#include <string>
#include <vector>

namespace chain {

// What the driver knows about a run on the interpreter.
struct InterpreterRequest {
    // A bare name, looked up on PATH, or a path; a program whose base name
    // is "pcbasic" is driven with pcbasic's own options.
    std::string interpreter = "pcbasic";
    std::string program;               // the translated .BAS
    std::optional<std::string> input;  // the file of -i; none: our own stdin
    std::vector<std::string> options;  // the user's, after "--", passed on as they are
};

// How to start the interpreter: never through a shell, so every name and
// option reaches it as one literal argument.
struct InterpreterCommand {
    // The absolute path to execute; empty when a bare name was found nowhere
    // on PATH, which the run reports as a program that could not be started.
    std::string executable;
    std::vector<std::string> argv;  // argv[0] is the interpreter as it was named
    // The folder of the .BAS: a program's OPEN "DATA.TXT" finds the files
    // beside it. Every path in argv is absolute, so it holds there too.
    std::string folder;
    // Standard input from this file; none: inherited from the driver.
    std::optional<std::string> input_file;
    // pcbasic takes only CR as the end of a line typed at its keyboard when
    // that keyboard is not a terminal; a lone LF would join two answers into
    // one. Input that is not a terminal is then handed over through a pipe,
    // each lone LF turned into CR.
    bool input_lines_end_in_cr = false;
    // The relayed input ends with the key that stops a program still waiting
    // at INPUT, so that input running out shows (pcbasic ends quietly at the
    // end of its input). Not when the user gave pcbasic a keyboard input of
    // its own, which the key would then join.
    bool mark_end_of_input = false;

    friend bool operator==(const InterpreterCommand&, const InterpreterCommand&) = default;
};

// The places the command depends on, given rather than read so that a
// command is built the same way for every caller.
struct CommandPlaces {
    std::string current_folder;              // absolute
    std::optional<std::string> search_path;  // PATH; none: unset
};

// The places of this process: its working folder and PATH.
CommandPlaces current_places();

InterpreterCommand interpreter_command(const InterpreterRequest& request,
                                       const CommandPlaces& places);

// An interpreter's name to the absolute path of the file to execute: a path
// made absolute, a bare name looked up on the search path. Empty when a bare
// name is on no folder of it.
std::string interpreter_executable(const std::string& interpreter, const CommandPlaces& places);

}  // namespace chain

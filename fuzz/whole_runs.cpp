#include "fuzz/whole_runs.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>

#include "common/console.h"
#include "fuzz/fuzz_support.h"
#include "preprocessor/preprocessor_run.h"
#include "translator/translator_run.h"

namespace fuzz {
namespace {

struct Outcome {
    int status = 0;
    std::string console;
};

// Standard error carries kirn's file-system messages; they are expected
// outcomes here, so they are kept out of the fuzzer's log.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(std::cerr.rdbuf(sink_.rdbuf())) {}
    ~QuietStandardError() { std::cerr.rdbuf(saved_); }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    std::ostringstream sink_;
    std::streambuf* saved_;
};

std::string last_line(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') {
        trimmed.pop_back();
    }
    const std::size_t start = trimmed.rfind('\n');
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

bool is_input(const std::vector<InputFile>& inputs, const std::string& name) {
    return std::any_of(inputs.begin(), inputs.end(),
                       [&name](const InputFile& input) { return input.name == name; });
}

// Runs in the empty run directory and checks the properties shared by both
// programs; the caller checks the files that only its program makes.
Outcome run_checked(const std::vector<InputFile>& inputs, const char* answers_text,
                    const std::function<int(common::Console&)>& run,
                    const std::vector<std::string>& may_remain) {
    const RunDirectory& directory = RunDirectory::enter();
    for (const InputFile& input : inputs) {
        directory.write_file(input.name, input.bytes);
    }
    const int descriptors_before = open_descriptor_count();

    std::istringstream answers(answers_text);
    std::ostringstream transcript;
    common::Console console(answers, transcript, true);
    Outcome outcome;
    outcome.status = run(console);
    outcome.console = transcript.str();

    check(open_descriptor_count() == descriptors_before, "the run left a file descriptor open");
    check(outcome.status >= 0 && outcome.status <= 2, "exit status outside 0 to 2");
    for (const InputFile& input : inputs) {
        if (directory.read_file(input.name) != input.bytes) {
            fail("input file " + input.name + " changed");
        }
    }
    for (const std::string& name : directory.names()) {
        if (!is_input(inputs, name) &&
            std::find(may_remain.begin(), may_remain.end(), name) == may_remain.end()) {
            fail("the run left the file " + name);
        }
    }
    return outcome;
}

}  // namespace

std::string text_after_end_byte(const std::string& bytes) {
    const std::size_t end = bytes.find('\x1a');
    return end == std::string::npos ? std::string() : bytes.substr(end + 1);
}

void check_kirn_run(const std::vector<InputFile>& inputs, bool target_only_numbering) {
    const QuietStandardError quiet;
    const Outcome outcome = run_checked(
        inputs, target_only_numbering ? "PROG/\n\n" : "PROG\n\n",
        [](common::Console& console) { return translator::TranslatorRun(console).run(); },
        {"PROG.BAS", "PROG.E"});
    const RunDirectory& directory = RunDirectory::enter();
    const bool done = last_line(outcome.console) == "<PROG.BAS> DONE!";
    check(done == (outcome.status == 0), "DONE! and exit status 0 disagree");
    if (!is_input(inputs, "PROG.BAS")) {
        check(directory.holds("PROG.BAS") == done, "an output without DONE!, or DONE! without one");
    }
    if (!is_input(inputs, "PROG.E")) {
        check(!done || !directory.holds("PROG.E"), "a listing left after a clean run");
        check(outcome.status != 2 || !directory.holds("PROG.E"),
              "a listing left after a file-system failure");
    }
    directory.clear();
}

void check_wode_run(const std::vector<InputFile>& inputs) {
    std::ostringstream diagnostics;
    const Outcome outcome =
        run_checked(inputs, "PROG\n\n",
                    [&diagnostics](common::Console& console) {
                        return preprocessor::PreprocessorRun(console, diagnostics).run();
                    },
                    {"PROG.P"});
    const RunDirectory& directory = RunDirectory::enter();
    const bool done = last_line(outcome.console) == "<PROG.P> DONE!";
    check(done == (outcome.status == 0), "DONE! and exit status 0 disagree");
    if (!is_input(inputs, "PROG.P")) {
        check(directory.holds("PROG.P") == done, "an output without DONE!, or DONE! without one");
    }
    directory.clear();
}

}  // namespace fuzz

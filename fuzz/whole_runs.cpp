#include "fuzz/whole_runs.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "chain/chain.h"
#include "chain/chain_file_system.h"
#include "common/console.h"
#include "common/disk_file_system.h"
#include "common/memory_file_system.h"
#include "common/stop_request.h"
#include "fuzz/fuzz_support.h"
#include "preprocessor/preprocessor_run.h"
#include "translator/translator_run.h"

namespace fuzz {
namespace {

// The program under test, run over the environment it is given.
using Program = std::function<common::ExitStatus(const common::RunEnvironment&)>;

// What a program leaves: its files by name, what it said, its status.
struct Outcome {
    int status = 0;
    std::string console;
    std::map<std::string, std::string> files;
};

// What each program writes, and the line that ends a run it keeps.
struct ProgramFiles {
    const char* output;
    const char* listing;  // nullptr for a program without one
    const char* done_line;
};

constexpr ProgramFiles kKirnFiles = {"PROG.BAS", "PROG.E", "<PROG.BAS> DONE!"};
constexpr ProgramFiles kWodeFiles = {"PROG.P", nullptr, "<PROG.P> DONE!"};

constexpr std::size_t kLargestFile = std::size_t{64} << 20;

Program kirn() {
    return [](const common::RunEnvironment& environment) {
        return translator::TranslatorRun(environment).run();
    };
}

Program wode() {
    return [](const common::RunEnvironment& environment) {
        return preprocessor::PreprocessorRun(environment).run();
    };
}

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

int run_with_answers(const Program& program, common::FileSystem& files, const char* answers_text,
                     std::string& console_text) {
    std::istringstream answers(answers_text);
    std::ostringstream transcript;
    std::ostringstream errors;  // expected outcomes here, kept out of the log
    common::Console console(answers, transcript, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    const auto status = program({console, errors, files, never_stop});
    console_text = transcript.str();
    return common::exit_code(status);
}

Outcome run_in_memory(const Program& program, const std::vector<InputFile>& inputs,
                      const char* answers) {
    // As small as a file system a run may meet, so a runaway stays in memory bounds.
    common::MemoryFileSystem files(kLargestFile);
    for (const InputFile& input : inputs) {
        files.put(input.name, input.bytes);
    }
    Outcome outcome;
    outcome.status = run_with_answers(program, files, answers, outcome.console);
    outcome.files = files.take_files();
    return outcome;
}

Outcome run_on_disk(const Program& program, const std::vector<InputFile>& inputs,
                    const char* answers) {
    const RunDirectory& directory = RunDirectory::enter();
    for (const InputFile& input : inputs) {
        directory.write_file(input.name, input.bytes);
    }
    const int descriptors_before = open_descriptor_count();
    common::DiskFileSystem files;
    Outcome outcome;
    outcome.status = run_with_answers(program, files, answers, outcome.console);
    check(open_descriptor_count() == descriptors_before, "the run left a file descriptor open");
    for (const std::string& name : directory.names()) {
        outcome.files[name] = directory.read_file(name);
    }
    directory.clear();
    return outcome;
}

// The properties every run of either program keeps, wherever it ran.
void check_outcome(const Outcome& outcome, const std::vector<InputFile>& inputs,
                   const ProgramFiles& program) {
    check(outcome.status >= 0 && outcome.status <= 2, "exit status outside 0 to 2");
    for (const InputFile& input : inputs) {
        const auto found = outcome.files.find(input.name);
        if (found == outcome.files.end() || found->second != input.bytes) {
            fail("input file " + input.name + " changed");
        }
    }
    for (const auto& [name, bytes] : outcome.files) {
        const bool expected = is_input(inputs, name) || name == program.output ||
                              (program.listing != nullptr && name == program.listing);
        if (!expected) {
            fail("the run left the file " + name);
        }
    }
    const bool done = last_line(outcome.console) == program.done_line;
    check(done == (outcome.status == 0), "DONE! and exit status 0 disagree");
    if (!is_input(inputs, program.output)) {
        check((outcome.files.count(program.output) > 0) == done,
              "an output without DONE!, or DONE! without one");
    }
    if (program.listing != nullptr && !is_input(inputs, program.listing)) {
        const bool listing_left = outcome.files.count(program.listing) > 0;
        check(!done || !listing_left, "a listing left after a clean run");
        check(outcome.status != 2 || !listing_left, "a listing left after a file-system failure");
    }
}

const char* kirn_answers(translator::Numbering numbering) {
    return numbering == translator::Numbering::kTargetsOnly ? "PROG/\n\n" : "PROG\n\n";
}

// Hears nothing: the outcome says how the chain ended.
struct NoListener : chain::ChainListener {
    void ended(const char*, const std::string&, const common::RunSummary&) override {}
};

void check_chain_of(const std::vector<InputFile>& inputs, const InputFile& source) {
    common::MemoryFileSystem files(kLargestFile);
    for (const InputFile& input : inputs) {
        files.put(input.name, input.bytes);
    }
    chain::ChainJob job;
    job.source = source.name;
    const bool macro = source.name.ends_with(".M");
    job.language = macro ? chain::SourceLanguage::kMacro : chain::SourceLanguage::kStructured;
    job.structured = macro ? "PROG.P" : source.name;
    job.output = "PROG.BAS";
    if (!chain::Chain::refusal_of_source(job, files).lines.empty()) {
        return;  // refused before any program runs
    }
    std::istringstream no_answers;
    std::ostringstream transcript;
    std::ostringstream errors;
    common::Console console(no_answers, transcript, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    NoListener listener;
    chain::ChainFileSystem between(files, job.structured);
    common::FileSystem& seen = macro ? static_cast<common::FileSystem&>(between) : files;
    const chain::ChainOutcome outcome =
        chain::Chain::run(job, {console, errors, seen, never_stop}, listener);
    const bool done = outcome.status == common::ExitStatus::kDone;
    const std::map<std::string, std::string> left = files.take_files();
    for (const InputFile& input : inputs) {
        const auto found = left.find(input.name);
        if (found == left.end() || found->second != input.bytes) {
            fail("input file " + input.name + " changed");
        }
    }
    for (const auto& [name, bytes] : left) {
        if (!is_input(inputs, name) && name != job.output) {
            fail("the chain left the file " + name);
        }
    }
    check((left.count(job.output) > 0) == done, "a BASIC without a done chain, or none after one");
    const auto was_read = [&](const std::string& name) {
        return std::find(outcome.files_read.begin(), outcome.files_read.end(), name) !=
               outcome.files_read.end();
    };
    check(done || outcome.map.entries().empty(), "a map after a failed chain");
    check(!done || outcome.map.program == "mkbas", "the map is not the chain's");
    check(!done || was_read(source.name), "the source is not among the files read");
    check(!macro || !was_read(job.structured),
          "the structured source in memory is among the files read");
}

}  // namespace

void check_chain_run(const std::vector<InputFile>& inputs) {
    for (const InputFile& input : inputs) {
        if (input.name == "PROG.M" || input.name == "PROG.P") {
            check_chain_of(inputs, input);
        }
    }
}

std::string text_after_end_byte(const std::string& bytes) {
    const std::size_t end = bytes.find('\x1a');
    return end == std::string::npos ? std::string() : bytes.substr(end + 1);
}

void check_kirn_run(const std::vector<InputFile>& inputs, translator::Numbering numbering) {
    check_outcome(run_in_memory(kirn(), inputs, kirn_answers(numbering)), inputs, kKirnFiles);
}

void check_wode_run(const std::vector<InputFile>& inputs) {
    check_outcome(run_in_memory(wode(), inputs, "PROG\n\n"), inputs, kWodeFiles);
}

void check_kirn_run_on_disk(const std::vector<InputFile>& inputs) {
    check_outcome(run_on_disk(kirn(), inputs, kirn_answers(translator::Numbering::kEveryLine)),
                  inputs, kKirnFiles);
}

void check_wode_run_on_disk(const std::vector<InputFile>& inputs) {
    check_outcome(run_on_disk(wode(), inputs, "PROG\n\n"), inputs, kWodeFiles);
}

}  // namespace fuzz

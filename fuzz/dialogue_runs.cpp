// The programs as a user at the console meets them: the dialogue answered,
// real files in a private folder. The other whole runs start the cores
// that the chain starts, in memory.

#include <functional>
#include <sstream>

#include "common/console.h"
#include "common/disk_file_system.h"
#include "common/stop_request.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/run_outcome.h"
#include "fuzz/whole_runs.h"
#include "preprocessor/preprocessor_run.h"
#include "translator/translator_run.h"

namespace fuzz {
namespace {

// The program under test, from its banner to its summary.
using Program = std::function<common::ExitStatus(const common::RunEnvironment&)>;

// The answers: the input "PROG" and an empty output answer.
constexpr const char* kAnswers = "PROG\n\n";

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

Outcome run_on_disk(const Program& program, const std::vector<InputFile>& inputs) {
    const RunDirectory& directory = RunDirectory::enter();
    for (const InputFile& input : inputs) {
        directory.write_file(input.name, input.bytes);
    }
    const int descriptors_before = open_descriptor_count();
    common::DiskFileSystem files;
    std::istringstream answers(kAnswers);
    std::ostringstream transcript;
    std::ostringstream errors;  // expected outcomes here, kept out of the log
    common::Console console(answers, transcript, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    Outcome outcome;
    outcome.status = common::exit_code(program({console, errors, files, never_stop}));
    outcome.last_words = last_line(transcript.str());
    check(open_descriptor_count() == descriptors_before, "the run left a file descriptor open");
    for (const std::string& name : directory.names()) {
        outcome.files[name] = directory.read_file(name);
    }
    directory.clear();
    return outcome;
}

}  // namespace

void check_kirn_run_on_disk(const std::vector<InputFile>& inputs) {
    check_outcome(run_on_disk(kirn(), inputs), inputs, kKirnFiles);
}

void check_wode_run_on_disk(const std::vector<InputFile>& inputs) {
    check_outcome(run_on_disk(wode(), inputs), inputs, kWodeFiles);
}

}  // namespace fuzz

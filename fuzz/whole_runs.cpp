#include "fuzz/whole_runs.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "chain/chain.h"
#include "chain/chain_file_system.h"
#include "common/console.h"
#include "common/memory_file_system.h"
#include "common/stop_request.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/run_outcome.h"
#include "fuzz/shown_diagnostics.h"
#include "preprocessor/preprocessor_run.h"

namespace fuzz {
namespace {

std::vector<std::string> names_of(const std::vector<InputFile>& inputs) {
    std::vector<std::string> names;
    for (const InputFile& input : inputs) {
        names.push_back(input.name);
    }
    return names;
}

// The environment of a run in memory: the inputs as files, no answers, a
// console and an error stream that nobody reads, the diagnostics taken as
// records.
class MemoryRun {
  public:
    explicit MemoryRun(const std::vector<InputFile>& inputs)
        : files_(kLargestFile),
          console_(no_answers_, transcript_, common::LineEndEcho::kByConsole),
          shown_(names_of(inputs)) {
        for (const InputFile& input : inputs) {
            files_.put(input.name, input.bytes);
        }
    }

    common::RunEnvironment environment(common::FileSystem& files) {
        return {console_, errors_, files, never_stop_, &shown_};
    }
    common::MemoryFileSystem& files() { return files_; }
    const ShownDiagnostics& shown() const { return shown_; }

  private:
    common::MemoryFileSystem files_;
    std::istringstream no_answers_;
    std::ostringstream transcript_;
    std::ostringstream errors_;  // refusals and failures, expected outcomes
    common::Console console_;
    common::StopRequest never_stop_;
    ShownDiagnostics shown_;
};

// Keeps what the last program of the chain said of its end.
struct LastSummary : chain::ChainListener {
    void ended(const char*, const std::string&, const common::RunSummary& summary) override {
        last = summary;
    }
    std::optional<common::RunSummary> last;
};

// Whether the map has an entry for each line written, in rising order,
// each to a place. Its lines are counted as an editor counts them, at every
// LF: every line written ends in CR LF, but a line may also hold an LF of
// its own, after which the next entry skips a line. So where every LF ends a
// line, the entries are the lines 1 to n exactly.
bool maps_every_line(const common::SourceMap& map, const std::string& output) {
    std::size_t line_ends = 0;
    for (std::size_t at = output.find("\r\n"); at != std::string::npos;
         at = output.find("\r\n", at + 2)) {
        ++line_ends;
    }
    const auto editor_lines =
        static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n'));
    const std::vector<common::MapEntry>& entries = map.entries();
    int previous = 0;
    for (const common::MapEntry& entry : entries) {
        if (entry.line <= previous || entry.from.empty()) {
            return false;
        }
        previous = entry.line;
    }
    if (line_ends == editor_lines) {
        return entries.size() == line_ends && previous == static_cast<int>(line_ends);
    }
    return entries.size() <= line_ends && static_cast<std::size_t>(previous) <= editor_lines;
}

// The errors a run counts are the errors it showed, and a done run showed
// none.
void check_summary(const common::RunSummary& summary, const ShownDiagnostics& shown) {
    if (summary.error_count() > 0) {
        check(summary.error_count() == shown.errors(), "errors counted that were not shown");
    }
    if (summary.status() == common::ExitStatus::kDone) {
        check(shown.errors() == 0, "a done run showed errors");
    }
}

// What a run tells a caller that chains it: a map only when done, and then
// one that maps every line written, in order, each to a place; the source
// among the files read, and only files that are there.
void check_record(common::ExitStatus status, const std::vector<std::string>& files_read,
                  const common::SourceMap& map, const std::vector<InputFile>& inputs,
                  const InputFile& source, const std::string* output) {
    if (status != common::ExitStatus::kDone) {
        check(map.entries().empty(), "a map after a failed run");
        return;
    }
    check(output != nullptr, "a done run without its output");
    check(std::find(files_read.begin(), files_read.end(), source.name) != files_read.end(),
          "the source is not among the files read");
    for (const std::string& read : files_read) {
        check(is_input(inputs, read), "a file read that is not there");
    }
    check(maps_every_line(map, *output), "a map without one entry for each line written");
}

const std::string* file_of(const std::map<std::string, std::string>& files,
                           const std::string& name) {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
}

// Through the chain, as mkbas runs kirn on a structured source: its
// output, listing and map. No source is refused for mixed line ends
// here, as kirn itself refuses none.
void check_kirn_chain(const std::vector<InputFile>& inputs, translator::Numbering numbering) {
    MemoryRun run(inputs);
    chain::ChainJob job;
    job.source = inputs.front().name;
    job.structured = job.source;
    job.output = kKirnFiles.output;
    job.listing = kKirnFiles.listing;
    job.numbering = numbering;
    LastSummary heard;
    const chain::ChainOutcome made = chain::Chain::run(job, run.environment(run.files()), heard);
    check(heard.last.has_value(), "the chain ran kirn without a summary");
    check(heard.last->status() == made.status, "the chain's status is not kirn's");
    Outcome outcome{common::exit_code(made.status), heard.last->console_line(),
                    run.files().take_files()};
    check_outcome(outcome, inputs, kKirnFiles);
    check_summary(*heard.last, run.shown());
    check_record(made.status, made.files_read, made.map, inputs, inputs.front(),
                 file_of(outcome.files, job.output));
}

// wode's core with the job the chain gives it, the record asked for (and
// with it the map) or not, as wode's own command line runs it without --map.
void check_wode_core(const std::vector<InputFile>& inputs, WodeRecord asked) {
    MemoryRun run(inputs);
    chain::ChainJob chained;
    chained.source = inputs.front().name;
    chained.language = chain::SourceLanguage::kMacro;
    chained.structured = kWodeFiles.output;
    common::RunRecord record;
    preprocessor::PreprocessingJob job = chain::Chain::wode_job(chained, record);
    if (asked == WodeRecord::kNone) {
        job.record = nullptr;
    }
    const common::RunSummary summary =
        preprocessor::PreprocessorRun(run.environment(run.files())).preprocess(job);
    Outcome outcome{common::exit_code(summary.status()), summary.console_line(),
                    run.files().take_files()};
    check_outcome(outcome, inputs, kWodeFiles);
    check_summary(summary, run.shown());
    if (asked == WodeRecord::kAsked) {
        check_record(summary.status(), record.files_read, record.map, inputs, inputs.front(),
                     file_of(outcome.files, job.output));
    }
}

void check_chain_of(const std::vector<InputFile>& inputs, const InputFile& source) {
    MemoryRun run(inputs);
    chain::ChainJob job;
    job.source = source.name;
    const bool macro = source.name.ends_with(".M");
    job.language = macro ? chain::SourceLanguage::kMacro : chain::SourceLanguage::kStructured;
    job.structured = macro ? "PROG.P" : source.name;
    job.output = kChainFiles.output;
    if (!chain::Chain::refusal_of_source(job, run.files()).lines.empty()) {
        return;  // refused before any program runs
    }
    LastSummary heard;
    chain::ChainFileSystem between(run.files(), job.structured);
    common::FileSystem& seen = macro ? static_cast<common::FileSystem&>(between) : run.files();
    const chain::ChainOutcome outcome = chain::Chain::run(job, run.environment(seen), heard);
    check(heard.last.has_value(), "the chain ended without a summary");
    check(heard.last->status() == outcome.status, "the chain's status is not its last program's");
    const Outcome left{common::exit_code(outcome.status), heard.last->console_line(),
                       run.files().take_files()};
    check_outcome(left, inputs, kChainFiles);
    const bool done = outcome.status == common::ExitStatus::kDone;
    check(!done || outcome.map.program == "mkbas", "the map is not the chain's");
    check(!macro || std::find(outcome.files_read.begin(), outcome.files_read.end(),
                              job.structured) == outcome.files_read.end(),
          "the structured source in memory is among the files read");
    check_summary(*heard.last, run.shown());
    check_record(outcome.status, outcome.files_read, outcome.map, inputs, source,
                 file_of(left.files, job.output));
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
    // With byte 26 last, end + 1 equals the size and substr gives an empty string, the same as
    // when there is no such byte. Of A, 26, B, 26, C the result is B, 26, C.
    return end == std::string::npos ? std::string() : bytes.substr(end + 1);
}

translator::Numbering numbering_chosen_by(const std::string& bytes) {
    return bytes.size() % 2 == 0 ? translator::Numbering::kEveryLine
                                 : translator::Numbering::kTargetsOnly;
}

void check_kirn_run(const std::vector<InputFile>& inputs, translator::Numbering numbering) {
    check_kirn_chain(inputs, numbering);
}

WodeRecord wode_record_chosen_by(const std::string& bytes) {
    return bytes.size() % 2 == 0 ? WodeRecord::kAsked : WodeRecord::kNone;
}

void check_wode_run(const std::vector<InputFile>& inputs, WodeRecord record) {
    check_wode_core(inputs, record);
}

}  // namespace fuzz

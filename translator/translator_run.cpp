/*
 * Takes one translation from its job to files with their final names. The names are checked
 * against each other first, then pass one reads the source into lines and labels, the sinks and
 * the numbering are chosen, pass two writes the program through them, and the side files follow.
 * The two passes share the scratch lines and the label table, whose labels may be moved between
 * the passes, so the order of the steps matters. Files are staged until the end, and clashes,
 * source errors and file system failures come back as a summary.
 */
#include "translator/translator_run.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "common/diagnostic_console.h"
#include "common/error_count.h"
#include "common/file_system_error.h"
#include "common/run_files.h"
#include "translator/crunch_plan.h"
#include "translator/crunching_sink.h"
#include "translator/joined_columns.h"
#include "translator/kirn_dialogue.h"
#include "translator/label_table.h"
#include "translator/old_numbers.h"
#include "translator/pass_one.h"
#include "translator/pass_one_lines.h"
#include "translator/pass_two.h"
#include "translator/side_files.h"
#include "translator/source_columns.h"
#include "translator/text_output_sink.h"
#include "translator/tokenized_output_sink.h"

namespace translator {
namespace {

std::string output_refusal(const std::string& output) {
    return "CANNOT USE " + output + " AS OUTPUT: IT IS AN INPUT FILE";
}

// A refusal as the dialogue and the command line word it.
common::RunSummary refused(const TranslationJob& job, const std::string& clash) {
    // The clash is told apart by its text alone, so the wording has to come from output_refusal()
    // here and in both checks.
    if (clash == output_refusal(job.output)) {
        return common::RunSummary::refused(clash,
                                           common::RunSummary::output_names_an_input(job.output));
    }
    return common::RunSummary::refused(clash);
}

std::string side_file_refusal(const std::string& name, std::string_view as, std::string_view is) {
    std::string text = "CANNOT USE " + name + " AS ";
    text += as;
    text += ": IT IS ";
    text += is;
    return text;
}

// The files a run may write besides its output, as a refusal names them.
struct SideFileName {
    // Refers to the job's own string, so it must not outlive the job; refusal() also relies on its
    // address.
    const std::string& name;
    std::string_view as;
};

// An empty name means the file was not asked for and is left out, so callers never compare an
// empty side file name.
std::vector<SideFileName> side_file_names(const TranslationJob& job) {
    std::vector<SideFileName> names;
    if (!job.map_file.empty()) {
        names.push_back({job.map_file, "MAP"});
    }
    if (!job.dependencies_file.empty()) {
        names.push_back({job.dependencies_file, "DEPENDENCY RULE"});
    }
    return names;
}

}  // namespace

common::ExitStatus TranslatorRun::run() {
    const KirnAnswers answers = hold_kirn_dialogue(environment_.console, environment_.files);
    const common::RunSummary summary =
        answers.answers.input_present ? translate(answers.job) : answers.answers.unanswered();
    summary.report(environment_.console, environment_.errors);
    return summary.status();
}

// Returns an empty text when no names clash. Included files are not known yet and are left to
// include_refusal() after pass one.
std::string TranslatorRun::refusal(const TranslationJob& job) const {
    const common::FileSystem& files = environment_.files;
    if (!job.listing.empty() && files.same_file(job.input, job.listing)) {
        return "CANNOT USE " + job.input + " AS INPUT: IT IS THE ERROR LISTING";
    }
    if (files.same_file(job.output, job.input) ||
        (!job.kept_numbers.empty() && files.same_file(job.output, job.kept_numbers))) {
        return output_refusal(job.output);
    }
    // Each side file against what the run reads and what it writes before it.
    const struct {
        const std::string& name;
        std::string_view is;
    } taken[] = {{job.input, "AN INPUT FILE"},
                 {job.kept_numbers, "AN INPUT FILE"},
                 {job.output, "THE OUTPUT FILE"},
                 {job.listing, "THE ERROR LISTING"},
                 {job.map_file, "THE MAP"}};
    for (const SideFileName& side : side_file_names(job)) {
        for (const auto& [name, is] : taken) {
            // Compares addresses, not text: the entry for the side file itself ends its search, so
            // it is checked only against the entries before it. The map stops at the last entry;
            // the dependency rule has none, so it goes through all five. If both options name one
            // file, the rule is refused as being the map.
            if (&name == &side.name) {
                break;
            }
            if (!name.empty() && files.same_file(side.name, name)) {
                return side_file_refusal(side.name, side.as, is);
            }
        }
    }
    return "";
}

std::string TranslatorRun::include_refusal(const TranslationJob& job,
                                           const std::vector<std::string>& included) const {
    const common::FileSystem& files = environment_.files;
    for (const std::string& include : included) {
        if (files.same_file(job.output, include)) {
            return output_refusal(job.output);
        }
        for (const SideFileName& side : side_file_names(job)) {
            if (files.same_file(side.name, include)) {
                return side_file_refusal(side.name, side.as, "AN INPUT FILE");
            }
        }
    }
    return "";
}

common::RunSummary TranslatorRun::translate(const TranslationJob& job) {
    if (const std::string clash = refusal(job); !clash.empty()) {
        return refused(job, clash);
    }
    try {
        const std::optional<ImportedNumbers> imported = imported_numbers(job);
        // The pointer is good for the whole call, since imported lives until run_passes() returns;
        // null means the job's own numbers.
        return run_passes(job, imported ? &*imported : nullptr);
    } catch (const ForeignImportMap& foreign) {
        return common::RunSummary::refused(foreign.what());
    } catch (const common::FileSystemError& error) {
        return common::RunSummary::file_system_failure("kirn", error);
    }
}

// Empty means the lines are numbered by job.numbers. A map the user asked for that does not fit is
// thrown on, and translate() turns it into a refusal.
std::optional<ImportedNumbers> TranslatorRun::imported_numbers(const TranslationJob& job) const {
    if (job.kept_numbers.empty()) {
        return std::nullopt;
    }
    try {
        return ImportedNumbers::read(environment_.files, job.kept_numbers, job.input,
                                     environment_.dialect);
    } catch (const ForeignImportMap&) {
        if (job.kept_numbers_found) {
            return std::nullopt;  // a source rewritten since its import
        }
        throw;
    }
}

// Pass one, decide, pass two. Every file created is staged in run_files,
// which removes what is not kept on every way out of here.
common::RunSummary TranslatorRun::run_passes(const TranslationJob& job,
                                             const ImportedNumbers* imported) {
    environment_.stop.defer_stops();
    common::RunFiles run_files(environment_.files);
    run_files.note_read(job.input);
    PassOneLines scratch;
    LabelTable labels(job.numbering);
    if (job.crunch || imported != nullptr) {
        // Both modes move labels after pass one, so the table is told before pass one fills it.
        labels.keep_targets();
    }
    common::ErrorCount errors;
    common::DiagnosticEngine diagnostics(environment_.errors, environment_.diagnostics,
                                         job.warnings);
    diagnostics.set_place_translation(job.place_translation);
    common::DiagnosticConsole dialogue(environment_.console);
    diagnostics.hand_first_to(dialogue);

    // Staged from the start, so that an include of it is refused and a
    // listing that cannot be created fails before any work is done.
    common::TextFileWriter* listing =
        job.listing.empty() ? nullptr : &run_files.create(common::FileRole::kListing, job.listing);
    SideFiles side_files(job, run_files);
    if (side_files.wants_map()) {
        // Has to be set before pass one fills scratch, as joined_columns and the map are built
        // from those lines afterwards.
        scratch.keep_further_parts();
    }
    const PassOneSources sources{environment_.files,
                                 run_files,
                                 job.input,
                                 environment_.stop,
                                 environment_.dialect,
                                 job.includes,
                                 job.crunch ? MarkedComments::kKept : MarkedComments::kDropped};
    PassOne pass_one(sources, {scratch, nullptr, labels, errors, diagnostics});
    pass_one.run();
    // Before anything is dropped: no file the run read may go with it.
    for (const std::string& included : pass_one.included_files()) {
        run_files.note_read(included);
    }
    if (job.record != nullptr) {
        // Known to the caller also when the run fails: what it read so far.
        job.record->files_read = {job.input};
        job.record->files_read.insert(job.record->files_read.end(),
                                      pass_one.included_files().begin(),
                                      pass_one.included_files().end());
    }
    // Errors on the console, which the engine counts too, or warnings that
    // -Werror made errors.
    const auto failed = [&] { return diagnostics.error_count() > 0; };
    // The map and the rule are dropped on each of these exits; name is the file the summary speaks
    // of: the input, the listing or the output.
    const auto with_errors = [&](const std::string& name, const char* verb) {
        side_files.drop();
        return common::RunSummary::with_errors(name, verb, diagnostics.error_count(),
                                               diagnostics.warning_count(),
                                               pass_one.console_only_errors());
    };
    if (failed() && listing == nullptr) {
        return with_errors(job.input, "ABORTED");
    }
    if (failed()) {
        write_listing(sources, *listing);
        run_files.keep(common::FileRole::kListing);  // it shows the errors
        return with_errors(job.listing, "PRODUCED");
    }
    // A clean pass one needs no listing, and an old one would mislead.
    run_files.drop(common::FileRole::kListing, common::ExistingFile::kRemove);
    if (const std::string clash = include_refusal(job, pass_one.included_files()); !clash.empty()) {
        return refused(job, clash);
    }

    // With job.products the output is staged there, and keep_all() below is called on run_files
    // alone, so naming the output is left to the caller.
    common::RunFiles& output_files = job.products != nullptr ? *job.products : run_files;
    std::optional<TextOutputSink> text_output;
    std::optional<TokenizedOutputSink> tokenized_output;
    if (job.sink == nullptr) {
        common::TextFileWriter& file = output_files.create(common::FileRole::kOutput, job.output);
        file.set_line_ends(environment_.dialect.line_end);
        if (job.tokenize) {
            // Built only when chosen, because its constructor already writes the file's first
            // byte.
            tokenized_output.emplace(file, environment_.dialect);
        } else {
            text_output.emplace(file);
        }
    }
    // The job's sink is asked first, since both optionals are empty when it is set. The cast gives
    // the branches one common type.
    OutputSink& program = job.sink != nullptr ? *job.sink
                          : tokenized_output  ? static_cast<OutputSink&>(*tokenized_output)
                                              : *text_output;
    const std::size_t longest_line =
        job.longest_line.value_or(environment_.dialect.limits.longest_line);
    std::optional<OldNumbers> old_numbers;
    if (imported != nullptr) {
        // Old numbers move labels before a crunch plan does, and both before the table is sorted
        // or pass two uses it.
        old_numbers.emplace(*imported, scratch, pass_one.places(), job.input);
        old_numbers->move_labels(scratch, labels);
    }
    std::optional<JoinedColumns> joined_columns;
    if (side_files.wants_map()) {
        joined_columns.emplace(scratch);
    }
    std::optional<CrunchLayout> layout;
    std::optional<CrunchingSink> crunching;
    std::optional<BlankSqueezer> blanks;
    if (job.crunch) {
        // The plan moves its labels before the sink is given the table. emplace() returns the new
        // object, which lets the layout and the squeezer be made inside the call and still outlive
        // this block.
        const CrunchPlan plan(scratch, environment_.dialect.comments);
        plan.move_labels(labels);
        crunching.emplace(
            program, labels,
            CrunchingSink::Rules{longest_line, plan.joins_lines(), environment_.dialect.comments,
                                 blanks.emplace(environment_.dialect)},
            layout.emplace(), joined_columns ? &*joined_columns : nullptr);
    }
    std::optional<ColumnRecordingSink> recording;
    // A crunching sink is handed joined_columns itself; otherwise, when a map is wanted, this
    // wrapper stands before the program's sink to fill them.
    if (joined_columns && !crunching) {
        recording.emplace(program, *joined_columns);
    }
    OutputSink& output = crunching   ? static_cast<OutputSink&>(*crunching)
                         : recording ? static_cast<OutputSink&>(*recording)
                                     : program;
    PassTwo pass_two(labels, errors, job.numbering, environment_.dialect);
    const EvenNumbering even(job.numbers);
    std::optional<KeptNumbering> kept;
    if (old_numbers) {
        labels.sort();
        kept.emplace(
            old_numbers->numbering(labels, environment_.dialect.limits.highest_line_number));
        report_changed_numbers(*kept, scratch, pass_one.places(), diagnostics);
    }
    // The side files get the same numbering as pass two, so the map gives the numbers the program
    // has.
    const LineNumbering& numbering = kept ? static_cast<const LineNumbering&>(*kept) : even;
    pass_two.number_with(numbering);
    pass_two.report_to(diagnostics, pass_one.places());
    SourceColumns columns(environment_.files, pass_one.places(), environment_.dialect.comments);
    pass_two.find_columns_with(columns);
    pass_two.suggest_labels_from(pass_one.label_definitions());
    pass_two.set_longest_line(longest_line);
    pass_two.run(scratch, output, environment_.stop);
    // Goes to the outermost sink: whether a tokenized file gets its closing link depends on a
    // wrapper passing the call on.
    output.finish();
    // Comes before failed() is asked, so duplicate labels that count as errors still drop the
    // output.
    pass_one.label_definitions().warn_of_duplicates(labels, diagnostics, pass_one.places());
    if (failed()) {
        output_files.drop(common::FileRole::kOutput, common::ExistingFile::kRemove);
        return with_errors(job.output, "ABORTED");
    }
    std::vector<std::string> files_read = {job.input};
    files_read.insert(files_read.end(), pass_one.included_files().begin(),
                      pass_one.included_files().end());
    // Written only now, because the layout and the joined columns are filled while pass two sends
    // its lines through the sinks.
    side_files.write(scratch, pass_one.places(), files_read, numbering, layout ? &*layout : nullptr,
                     joined_columns ? &*joined_columns : nullptr);
    environment_.stop.check();  // the last moment at which nothing is kept yet
    // The output, map and rule get their names together, or none of them.
    run_files.keep_all();
    side_files.kept();
    return common::RunSummary::done(job.output);
}

// Most runs are clean and need no listing, so pass one runs without one;
// after errors it runs again, the same on the same files, to write it. Its
// diagnostics were on the console already.
void TranslatorRun::write_listing(const PassOneSources& sources, common::TextFileWriter& listing) {
    // The empty input and the string stream take the place of the user's console: nothing is read
    // or shown a second time, and the diagnostics reach the listing through into_listing.
    std::istringstream no_answers;
    std::ostringstream said_before;
    common::Console quiet(no_answers, said_before, common::LineEndEcho::kByTerminal);
    common::DiagnosticEngine written_before(said_before);
    common::DiagnosticConsole into_listing(quiet, &listing);
    written_before.hand_first_to(into_listing);
    // Fresh tables, so that nothing left from the first run counts as a definition made twice.
    // What this run collects is thrown away; the summary takes its counts from the first run.
    PassOneLines scratch;
    LabelTable labels;
    common::ErrorCount errors;
    PassOne(sources, {scratch, &listing, labels, errors, written_before}).run();
}

}  // namespace translator

/*
 * Runs wode and then kirn for a macro source, or kirn alone for a structured one, and joins what
 * they report into one outcome. wode writes job.structured and kirn reads it, so both work on the
 * file system of the same environment. Each fills its own run record, from which the files read
 * and the map are taken. A failure of wode ends the chain before kirn starts. run does not look at
 * line ends, so a caller asks refusal_of_source first.
 */
#include "chain/chain.h"

#include <algorithm>

#include "chain/macro_source_places.h"
#include "common/file_system_error.h"
#include "common/run_record.h"
#include "common/source_text_reader.h"
#include "preprocessor/preprocessor_run.h"
#include "translator/translator_run.h"

namespace chain {
namespace {

constexpr const char* kProgram = "mkbas";

// The line on which the file first mixes line ends, or 0.
int first_mixed_line(common::FileSystem& files, const std::string& name) {
    try {
        common::SourceTextReader reader(files.open(name));
        std::string line;
        // The lines themselves are dropped; the reader is asked about the mix once it has passed
        // them all.
        while (reader.has_line()) {
            reader.read_line(line);
        }
        return reader.mixes_line_ends() ? reader.first_mixed_line() : 0;
    } catch (const common::FileSystemError&) {
        return 0;  // the program that reads it reports why
    }
}

// The input is job.structured in either language, since for a structured source that name is the
// source itself. The translation fills the record through the pointer, so the record must outlive
// the job.
translator::TranslationJob kirn_job(const ChainJob& job, common::RunRecord& record) {
    translator::TranslationJob kirn;
    kirn.input = job.structured;
    kirn.output = job.output;
    kirn.listing = job.listing;
    kirn.numbering = job.numbering;
    kirn.crunch = job.crunch;
    kirn.numbers = job.numbers;
    kirn.kept_numbers = job.kept_numbers;
    kirn.kept_numbers_found = job.kept_numbers_found;
    kirn.tokenize = job.tokenize;
    kirn.includes.beside_naming_file = true;
    kirn.includes.folders = job.include_folders;
    kirn.warnings = job.warnings;
    kirn.record = &record;
    kirn.sink = job.sink;
    return kirn;
}

}  // namespace

preprocessor::PreprocessingJob Chain::wode_job(const ChainJob& job, common::RunRecord& record) {
    preprocessor::PreprocessingJob wode;
    wode.input = job.source;
    wode.output = job.structured;
    wode.libraries_beside_input = true;
    wode.library_folders = job.include_folders;
    wode.warnings = job.warnings;
    wode.record = &record;
    return wode;
}

// Reads the source alone, not the files it includes. A result without lines means no refusal, and
// that is also the answer for a file that cannot be read.
SourceRefusal Chain::refusal_of_source(const ChainJob& job, common::FileSystem& files) {
    const int mixed = first_mixed_line(files, job.source);
    if (mixed == 0) {
        return {};
    }
    return {{job.source +
                 " mixes DOS line ends (CR LF) with Unix ones (LF); a lone LF among CR LF lines "
                 "is read as part of the line",
             // A CR already there is taken off first, so that CR LF lines
             // do not become CR CR LF.
             "convert it, and the files it includes, first: unix2dos FILE, or sed -i "
             "'s/\\r*$/\\r/' FILE"},
            mixed};
}

// The map or the make rule of the run, where the translation read it (an
// include of MAIN.MAP): writing it would replace a file the program is
// made of. "" when neither is.
std::string Chain::product_read(const ChainJob& job, const std::vector<std::string>& files_read,
                                const common::FileSystem& files) {
    // An empty name stands for a product the run does not make. The file system compares the
    // names, as one file can be spelled in more than one way.
    const auto read = [&](const std::string& name) {
        return !name.empty() &&
               std::any_of(files_read.begin(), files_read.end(),
                           [&](const std::string& file) { return files.same_file(name, file); });
    };
    if (read(job.map)) {
        return "the map " + job.map + " would replace a file the translation reads";
    }
    if (read(job.dependencies)) {
        return "the rule " + job.dependencies + " would replace a file the translation reads";
    }
    return "";
}

ChainOutcome Chain::run(const ChainJob& job, const common::RunEnvironment& environment,
                        ChainListener& listener, common::RunFiles* products) {
    std::vector<std::string> files_read;
    common::RunRecord wode_record;
    const bool macro_source = job.language == SourceLanguage::kMacro;
    if (macro_source) {
        const common::RunSummary made =
            preprocessor::PreprocessorRun(environment).preprocess(wode_job(job, wode_record));
        listener.ended("wode", job.source, made);
        // Taken before the status is looked at, so that a failed run still tells what it read.
        files_read = wode_record.files_read;
        if (made.status() != common::ExitStatus::kDone) {
            return {made.status(), {}, files_read};
        }
    }
    common::RunRecord kirn_record;
    translator::TranslationJob kirn = kirn_job(job, kirn_record);
    kirn.products = products;
    const MacroSourcePlaces macro_places(wode_record.map);
    // Places are led back to the macro source only when the structured one is not kept; with a
    // kept file they point into that file, which the user can open. kirn holds a pointer to
    // macro_places, which therefore has to live until translate returns.
    if (macro_source && !job.keep_structured) {
        kirn.place_translation = &macro_places;
    }
    const common::RunSummary translated = translator::TranslatorRun(environment).translate(kirn);
    // For a macro source the summary names the file the user gave, and the count of wode's
    // warnings is passed into it.
    listener.ended("kirn", macro_source ? job.source : job.structured,
                   translated.after_warnings(wode_record.warning_count));
    // The structured source between the programs is no source of the user's.
    for (const std::string& read : kirn_record.files_read) {
        if (!macro_source || read != job.structured) {
            files_read.push_back(read);
        }
    }
    ChainOutcome outcome{translated.status(), {}, files_read};
    if (outcome.status == common::ExitStatus::kDone) {
        // This needs the complete list of files read, so it can come only after the translation,
        // yet it must come before the caller keeps its map and rule. On a clash the outcome has
        // the files read but no map.
        if (const std::string clash = product_read(job, files_read, environment.files);
            !clash.empty()) {
            // Said for the source, as mkbas and the editor both show it.
            listener.ended(kProgram, job.source, common::RunSummary::refused(clash));
            outcome.status = common::ExitStatus::kNotDone;
            return outcome;
        }
        // kirn's map leads to lines of the structured source, and wode's leads from there to the
        // macro source; composed, they skip the file in between. A structured source needs the
        // first step only.
        outcome.map = macro_source ? common::compose(kirn_record.map, wode_record.map, kProgram)
                                   : std::move(kirn_record.map);
        outcome.map.program = kProgram;
    }
    return outcome;
}

}  // namespace chain

#pragma once

// Whole imports in memory, and the real kirn on what they write: the
// statements kirn writes are what a guard must keep.
#include <sstream>
#include <string>

#include "common/memory_file_system.h"
#include "importer/import_run.h"
#include "translator/translator_run.h"

namespace importer {

struct ImportResult {
    common::ExitStatus status;
    std::string errors;  // the diagnostics and the summary line
};

inline ImportResult import_in_memory(common::MemoryFileSystem& files, ImportJob job) {
    std::istringstream no_answers;
    std::ostringstream console_text;
    std::ostringstream errors;
    common::Console console(no_answers, console_text, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    const common::RunSummary summary = ImportRun({console, errors, files, never_stop}).import(job);
    summary.report_on_command_line("bas2p", job.input, errors);
    return {summary.status(), errors.str()};
}

// OLD.BAS imported as NEW.P and translated by kirn into NEW.BAS.
struct RoundTrip {
    ImportResult import;
    std::string structured;  // NEW.P
    std::string kirn_errors;
    std::string basic;  // NEW.BAS
};

inline RoundTrip import_and_translate(const std::string& listing) {
    common::MemoryFileSystem files;
    files.put("OLD.BAS", listing);
    ImportJob job;
    job.input = "OLD.BAS";
    job.output = "NEW.P";
    RoundTrip trip{import_in_memory(files, job), files.bytes("NEW.P"), {}, {}};
    std::istringstream no_answers;
    std::ostringstream console_text;
    std::ostringstream errors;
    common::Console console(no_answers, console_text, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    translator::TranslationJob translation;
    translation.input = "NEW.P";
    translation.output = "NEW.BAS";
    if (files.holds("NEW.P")) {
        translator::TranslatorRun({console, errors, files, never_stop}).translate(translation);
    }
    trip.kirn_errors = errors.str();
    trip.basic = files.bytes("NEW.BAS");
    return trip;
}

}  // namespace importer

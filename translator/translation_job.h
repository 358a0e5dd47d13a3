#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "common/command_line.h"
#include "common/diagnostic_engine.h"
#include "common/run_files.h"
#include "common/run_record.h"
#include "translator/numbering.h"
#include "translator/output_sink.h"
#include "translator/source_reader.h"

namespace translator {

// What a translation works on: its files and how its lines are numbered.
struct TranslationJob {
    std::string input;
    std::string output;
    std::string listing;  // the error listing (the input's stem and ".E"), or none
    Numbering numbering = Numbering::kEveryLine;
    common::LineNumbers numbers;  // 1, 2, 3, ... unless --number says otherwise
    bool tokenize = false;        // the interpreter's tokenized file in place of the text
    // bas2p's map of the import whose old numbers the lines keep; "" for
    // numbers by `numbers`.
    std::string kept_numbers;
    // The map was not asked for but found (mkbas beside an import): one that
    // does not fit the source leaves the numbers to `numbers`.
    bool kept_numbers_found = false;
    IncludeSearch includes;  // the dialogue's rule alone by default
    common::WarningPolicy warnings = common::WarningPolicy::kReport;
    // The longest output line, its number included: the dialect's unless
    // --max-line sets one.
    std::optional<std::size_t> longest_line;
    std::string map_file;           // where each BASIC line came from, or none
    std::string dependencies_file;  // a make rule of the files read, or none
    // Filled when the run succeeds, for a caller that runs kirn as one step
    // of several; the map is built for it even when no map file is asked for.
    common::RunRecord* record = nullptr;
    // Where the output is staged, when a caller gives it its name together
    // with files of its own (mkbas), whose rules then say whether a failed
    // run may remove an older file of the output's name.
    common::RunFiles* products = nullptr;
    // Every place a diagnostic names goes through it, when given.
    const common::PlaceTranslation* place_translation = nullptr;
    // A release build: comments that no one needs dropped, lines joined.
    bool crunch = false;
    // Where pass two writes the program's lines in place of the output
    // file, which is then not made; the text file when null.
    OutputSink* sink = nullptr;
};

}  // namespace translator

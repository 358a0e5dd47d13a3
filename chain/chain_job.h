#pragma once

#include <string>
#include <vector>

#include "chain/mkbas_command_line.h"
#include "common/command_line.h"
#include "common/file_system.h"
#include "translator/numbering.h"
#include "translator/output_sink.h"

namespace chain {

// The language a source is written in: a macro source goes through wode
// and kirn, a structured one through kirn alone.
enum class SourceLanguage { kMacro, kStructured };

// What one mkbas run works on, every name as seen from the folder where
// mkbas started.
struct ChainJob {
    std::string source;
    SourceLanguage language = SourceLanguage::kStructured;
    // The structured source that wode makes for kirn (STEM.P beside the
    // source): in memory, unless kept.
    std::string structured;
    bool keep_structured = false;
    bool force = false;  // replace files that are no products of this source
    std::string output;  // STEM.BAS beside the source, or as given; "-": standard output
    std::string map;     // the output with the extension .MAP; none for no file
    std::string listing;
    std::string dependencies;  // none when empty
    translator::Numbering numbering = translator::Numbering::kEveryLine;
    bool crunch = false;
    common::LineNumbers numbers;  // --number
    // bas2p's map whose old numbers the lines keep: --keep-numbers, else the
    // import's map beside a source that bas2p wrote; "" for none.
    std::string kept_numbers;
    bool kept_numbers_found = false;  // not named: the one beside the source
    bool tokenize = false;
    common::WarningPolicy warnings = common::WarningPolicy::kReport;
    std::vector<std::string> include_folders;
    // Where kirn writes the program's lines in place of the output file;
    // the text file when null.
    translator::OutputSink* sink = nullptr;
};

// The job, or the reason why there is none (a source that cannot be found,
// a folder named as a file).
struct ChainJobOrRefusal {
    ChainJob job;
    std::string refusal;
};

ChainJobOrRefusal chain_job_of(const MkbasOptions& options, const common::FileSystem& files);

// The job for a source already found, in a language already decided: the
// files the run writes (the output, its map, the error listing, the
// structured source between the programs) named as mkbas names them, so
// that every caller refuses an include of one alike.
ChainJob chain_job_for(const std::string& source, SourceLanguage language,
                       const MkbasOptions& options, const common::FileSystem& files);

// A file name without its extension, the part after its last '.': the stem
// of STEM.P and STEM.BAS, so that GAME.V1.P and GAME.V2.P make two programs.
std::string stem_of(const std::string& file_name);

}  // namespace chain

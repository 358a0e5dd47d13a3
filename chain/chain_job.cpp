/*
 * Settles what a run works on before any program starts: which file is the source, its language,
 * and the names of the files derived from it. chain_job_of checks the options, finds the source
 * and then lets chain_job_for fill in the job, while a caller that already knows source and
 * language can use chain_job_for directly. The fields are filled in a fixed order, because the map
 * is named after the output, the listing after the structured source, and the kept numbers depend
 * on source and language.
 */
#include "chain/chain_job.h"

#include <algorithm>
#include <filesystem>

#include "chain/source_language.h"
#include "common/command_line_files.h"
#include "common/file_system_error.h"
#include "common/product_map.h"
#include "common/standard_streams.h"

namespace chain {
namespace {

namespace fs = std::filesystem;

// The map bas2p wrote beside a source it imported, where it can give the
// old numbers (it knows its lines by their text); "" for none. A map that
// cannot be used leaves the numbers 1, 2, 3, as before there were maps.
std::string import_map_of(const std::string& source, const common::FileSystem& files) {
    const std::string name = common::import_map_name(source);
    // When the name formed for the map is the source's own, there is no separate map to read.
    if (name == source || !files.present(name)) {
        return "";
    }
    try {
        const common::SourceMap map = common::read_map_file(files, name);
        // One entry without a digest rules out the whole map, as that line could not be found
        // again by its text.
        const bool knows_lines =
            std::all_of(map.entries().begin(), map.entries().end(),
                        [](const common::MapEntry& entry) { return !entry.digest.empty(); });
        // The map must also name this very source as its output; one that describes another file
        // would give wrong numbers.
        return map.program == "bas2p" && knows_lines && files.same_file(map.output, source) ? name
                                                                                            : "";
    } catch (const common::FileSystemError&) {
        return "";
    } catch (const common::SourceMapError&) {
        return "";
    }
}

std::string kept_numbers_of(const common::ShippingForm& shipping, const ChainJob& job,
                            const common::FileSystem& files) {
    // A map named in the options wins and is not examined here; the tests below concern only the
    // search for one beside the source.
    if (!shipping.kept_numbers.empty()) {
        return shipping.kept_numbers;
    }
    if (shipping.keeps_no_numbers || shipping.numbered ||
        job.language != SourceLanguage::kStructured ||
        common::StandardStreams::names_a_stream(job.source)) {
        return "";
    }
    return import_map_of(job.source, files);
}

// The name goes into the folder of the file: src/GAME.M and GAME.P give src/GAME.P, and a file
// without a folder gives the bare name.
std::string beside(const fs::path& file, const std::string& name) {
    return (file.parent_path() / name).string();
}

bool is_macro_source(const std::string& source) {
    const std::string extension = fs::path(source).extension().string();
    return extension == ".M" || extension == ".m";
}

// The source as named, or with .M or .P when named without an extension.
std::string found_source(const std::string& given, const common::FileSystem& files) {
    const fs::path path(given);
    // A dot anywhere in the file name counts as an extension, so GAME.V1 is returned as it stands
    // and GAME.V1.P is not tried. Whether the file exists is left to the caller.
    if (path.filename().string().find('.') != std::string::npos) {
        return given;
    }
    // The order decides when both exist: GAME means GAME.M before GAME.P.
    for (const char* extension : {".M", ".P"}) {
        if (files.present(given + extension)) {
            return given + extension;
        }
    }
    return "";
}

// -o as given; else STEM.BAS beside the source, or standard output for
// standard input, as the other programs write.
std::string output_of(const MkbasOptions& options, const std::string& source) {
    if (!options.output.empty()) {
        return options.output;
    }
    if (common::StandardStreams::names_a_stream(source)) {
        return source;
    }
    const fs::path path(source);
    return beside(path, stem_of(path.filename().string()) + ".BAS");
}

SourceLanguage language_of(const std::string& source, const common::FileSystem& files) {
    if (common::StandardStreams::names_a_stream(source)) {
        // No extension to tell: the text does, as it does for the editors.
        return reads_as_macro_source(common::whole_file(files, source))
                   ? SourceLanguage::kMacro
                   : SourceLanguage::kStructured;
    }
    return is_macro_source(source) ? SourceLanguage::kMacro : SourceLanguage::kStructured;
}

}  // namespace

// A folder in the name is dropped as well, so src/GAME.M gives GAME; callers put the folder back
// with beside.
std::string stem_of(const std::string& file_name) {
    return fs::path(file_name).stem().string();
}

ChainJobOrRefusal chain_job_of(const MkbasOptions& options, const common::FileSystem& files) {
    ChainJobOrRefusal result;
    const fs::path given(options.source);
    // This looks at the spelling only: src/ is refused here, while src goes on and is searched for
    // as src.M and src.P.
    if (!given.has_filename()) {
        result.refusal = options.source + " is a folder, not a source file";
        return result;
    }
    if (!options.output.empty() && !fs::path(options.output).has_filename()) {
        result.refusal = options.output + " is a folder; name the output file";
        return result;
    }
    const std::string source = common::StandardStreams::names_a_stream(options.source)
                                   ? options.source
                                   : found_source(options.source, files);
    if (source.empty()) {
        result.refusal = "cannot find " + options.source + ".M or " + options.source + ".P";
        return result;
    }
    if (!files.present(source)) {
        result.refusal = "cannot find " + source;
        return result;
    }
    result.job = chain_job_for(source, language_of(source, files), options, files);
    const ChainJob& job = result.job;
    // Catches an output folder named without a slash at its end, which passed the check of the
    // spelling above. The job is already filled in at this point, so callers must go by the
    // refusal and not by the job.
    if (files.kind_of(job.output) == common::NameKind::kFolder) {
        result.refusal = job.output + " is a folder; name the output file";
    } else if (job.map.empty() && (options.run || options.action == MkbasOptions::Action::kWhere)) {
        // A job without a map is one whose output is no file, which leaves nothing to run or to
        // look lines up in.
        result.refusal = job.output + " is no file: --run and --where need the BASIC and its map";
    }
    return result;
}

ChainJob chain_job_for(const std::string& source_name, SourceLanguage language,
                       const MkbasOptions& options, const common::FileSystem& files) {
    ChainJob job;
    job.source = source_name;
    job.language = language;
    job.output = output_of(options, job.source);
    job.map = common::map_beside(job.output, files, ".MAP");
    const fs::path source(source_name);
    const std::string stem = stem_of(source.filename().string());
    // For src/GAME.M this is src/GAME.P, which wode writes and kirn reads. A structured source
    // stands here itself, so that kirn's input is the same field in both cases.
    job.structured =
        job.language == SourceLanguage::kMacro ? beside(source, stem + ".P") : job.source;
    job.keep_structured = options.keep;
    job.force = options.force;
    // A listing of standard input would be a file "-.E" that nobody asked for.
    job.listing = common::StandardStreams::names_a_stream(job.source)
                      ? ""
                      : fs::path(job.structured).replace_extension(".E").string();
    job.dependencies = options.dependencies;
    job.numbering = options.target_only ? translator::Numbering::kTargetsOnly
                                        : translator::Numbering::kEveryLine;
    job.numbers = options.shipping.numbers;
    // Reads job.source and job.language, so both have to be set before this call.
    job.kept_numbers = kept_numbers_of(options.shipping, job, files);
    // True whenever the options named no map, even if the search found none and kept_numbers is
    // empty.
    job.kept_numbers_found = options.shipping.kept_numbers.empty();
    job.tokenize = options.shipping.tokenize;
    job.warnings = options.warnings;
    job.crunch = options.shipping.crunch;
    job.include_folders = options.include_folders;
    return job;
}

}  // namespace chain

#include "chain/chain_job.h"

#include <filesystem>

namespace chain {
namespace {

namespace fs = std::filesystem;

std::string beside(const fs::path& file, const std::string& name) {
    return (file.parent_path() / name).string();
}

bool is_macro_source(const fs::path& source) {
    const std::string extension = source.extension().string();
    return extension == ".M" || extension == ".m";
}

// The source as named, or with .M or .P when named without an extension.
std::string found_source(const std::string& given, const common::FileSystem& files) {
    const fs::path path(given);
    if (path.filename().string().find('.') != std::string::npos) {
        return given;
    }
    for (const char* extension : {".M", ".P"}) {
        if (files.present(given + extension)) {
            return given + extension;
        }
    }
    return "";
}

std::string output_of(const MkbasOptions& options, const fs::path& source) {
    if (options.output.empty()) {
        return beside(source, stem_of(source.filename().string()) + ".BAS");
    }
    const fs::path output(options.output);
    if (output.filename().string().find('.') == std::string::npos) {
        return options.output + ".BAS";
    }
    return options.output;
}

}  // namespace

std::string stem_of(const std::string& file_name) {
    return fs::path(file_name).stem().string();
}

ChainJobOrRefusal chain_job_of(const MkbasOptions& options, const common::FileSystem& files) {
    ChainJobOrRefusal result;
    const fs::path given(options.source);
    if (!given.has_filename()) {
        result.refusal = options.source + " is a folder, not a source file";
        return result;
    }
    if (!options.output.empty() && !fs::path(options.output).has_filename()) {
        result.refusal = options.output + " is a folder; name the output file";
        return result;
    }
    const std::string source = found_source(options.source, files);
    if (source.empty()) {
        result.refusal = "cannot find " + options.source + ".M or " + options.source + ".P";
        return result;
    }
    if (!files.present(source)) {
        result.refusal = "cannot find " + source;
        return result;
    }
    result.job = chain_job_for(
        source, is_macro_source(source) ? SourceLanguage::kMacro : SourceLanguage::kStructured,
        options);
    return result;
}

ChainJob chain_job_for(const std::string& source_name, SourceLanguage language,
                       const MkbasOptions& options) {
    ChainJob job;
    job.source = source_name;
    job.language = language;
    const fs::path source(source_name);
    const std::string stem = stem_of(source.filename().string());
    job.structured =
        job.language == SourceLanguage::kMacro ? beside(source, stem + ".P") : job.source;
    job.keep_structured = options.keep;
    job.force = options.force;
    job.output = output_of(options, source);
    job.map = fs::path(job.output).replace_extension(".MAP").string();
    job.listing = fs::path(job.structured).replace_extension(".E").string();
    job.dependencies = options.dependencies;
    job.numbering = options.target_only ? translator::Numbering::kTargetsOnly
                                        : translator::Numbering::kEveryLine;
    job.warnings = options.warnings;
    job.include_folders = options.include_folders;
    return job;
}

}  // namespace chain

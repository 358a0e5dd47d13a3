#include "chain/chain_run.h"

#include <algorithm>
#include <ostream>

#include "chain/build_recorder.h"
#include "chain/chain_file_system.h"
#include "common/dependency_rule.h"
#include "common/file_system_error.h"
#include "common/product_map.h"
#include "common/run_files.h"
#include "common/run_summary.h"
#include "common/standard_streams.h"

namespace chain {
namespace {

constexpr const char* kProgram = "mkbas";

// Each program's summary as the program itself would end with it, but
// named after mkbas: the user ran mkbas, and may not know the others.
class CommandLineReport : public ChainListener {
  public:
    explicit CommandLineReport(std::ostream& errors) : errors_(errors) {}
    void ended(const char*, const std::string& source, const common::RunSummary& summary) override {
        summary.report_on_command_line(kProgram, source, errors_);
    }

  private:
    std::ostream& errors_;
};

}  // namespace

void ChainRun::say(const std::string& text) const {
    environment_.errors << kProgram << ": " << text << std::endl;
}

std::string ChainRun::refusal(const ChainJob& job) const {
    const common::FileSystem& files = environment_.files;
    if (files.same_file(job.output, job.source)) {
        return common::RunSummary::output_names_an_input(job.output);
    }
    if (!job.map.empty() && files.same_file(job.map, job.source)) {
        return "the map " + job.map + " would replace the source; name another output";
    }
    if (!job.dependencies.empty() && files.same_file(job.dependencies, job.source)) {
        return "the rule " + job.dependencies + " would replace the source";
    }
    // Products that share a name would leave only the last one written.
    if (!job.map.empty() && files.same_file(job.map, job.output)) {
        return "the map " + job.map + " would replace the BASIC; name another output";
    }
    if (!job.dependencies.empty() &&
        (files.same_file(job.dependencies, job.output) ||
         (!job.map.empty() && files.same_file(job.dependencies, job.map)))) {
        return "the rule " + job.dependencies + " would replace the BASIC or its map";
    }
    return "";
}

ChainOutcome ChainRun::make(const ChainJob& job) {
    if (const std::string refused = refusal(job); !refused.empty()) {
        say(refused);
        return {};
    }
    if (const std::string foreign = foreign_product(job); !foreign.empty()) {
        say(common::foreign_file_refusal(foreign, job.source));
        return {};
    }
    if (const SourceRefusal refused = Chain::refusal_of_source(job, environment_.files);
        !refused.lines.empty()) {
        for (const std::string& line : refused.lines) {
            say(line);
        }
        return {};
    }
    if (job.language == SourceLanguage::kMacro && !job.keep_structured) {
        ChainFileSystem files(environment_.files, job.structured);
        return translate(job, files);
    }
    return translate(job, environment_.files);
}

common::ProductMap ChainRun::products_of(const ChainJob& job) {
    return {kProgram, job.source, job.map};
}

std::string ChainRun::foreign_product(const ChainJob& job) const {
    if (job.force) {
        return "";
    }
    std::vector<std::string> products = {job.output, job.map};
    if (job.language == SourceLanguage::kMacro && job.keep_structured) {
        products.push_back(job.structured);
    }
    std::erase_if(products, [](const std::string& product) { return product.empty(); });
    return common::first_foreign_file(environment_.files, products_of(job), products);
}

ChainOutcome ChainRun::translate(const ChainJob& job, common::FileSystem& files) {
    ChainOutcome outcome = run_programs(job, files);
    if (outcome.files_read.empty()) {
        outcome.files_read.push_back(job.source);  // it failed before reading was counted
    }
    // Standard input is no program that a later build could be asked for.
    if (!common::StandardStreams::names_a_stream(job.source)) {
        BuildRecorder(environment_.files, environment_.errors)
            .record(job.source, outcome.files_read);
    }
    return outcome;
}

ChainOutcome ChainRun::run_programs(const ChainJob& job, common::FileSystem& files) {
    environment_.stop.defer_stops();  // from here on there are files to remove
    try {
        common::RunFiles products(environment_.files);
        // A failed run removes an older file of a product's name only when
        // this source made it, --force or not: nothing replaced it.
        products.remove_only([&](const std::string& name) {
            return common::may_replace(environment_.files, products_of(job), name);
        });
        // Staged before any work, so that a folder where they cannot be
        // written fails before anything is replaced.
        if (!job.map.empty()) {
            products.create(common::FileRole::kMap, job.map);
        }
        if (!job.dependencies.empty()) {
            products.create(common::FileRole::kDependencies, job.dependencies);
        }
        ChainOutcome outcome = translate_into(job, files, products);
        if (outcome.status != common::ExitStatus::kDone) {
            end_failed_run(job, products);
        }
        return outcome;
    } catch (const common::FileSystemError& error) {
        common::RunSummary::file_system_failure(kProgram, error)
            .report_on_command_line(kProgram, job.source, environment_.errors);
        return {common::ExitStatus::kFileSystemFailure, {}, {}};
    }
}

void ChainRun::end_failed_run(const ChainJob& job, common::RunFiles& products) {
    if (environment_.files.present(job.output)) {
        products.drop(common::FileRole::kMap, common::ExistingFile::kKeep);
        return;
    }
    // The map goes with the program it describes; but a structured source
    // that -k kept, where the diagnostics point, stays listed as made from
    // this source, so that the next run may replace it.
    if (job.language == SourceLanguage::kMacro && job.keep_structured && !job.map.empty() &&
        environment_.files.present(job.structured)) {
        common::SourceMap nothing_mapped;
        nothing_mapped.program = kProgram;
        nothing_mapped.output = job.output;
        common::write_product_map(environment_.files, products_of(job), nothing_mapped,
                                  {job.structured}, *products.writer(common::FileRole::kMap));
        products.keep(common::FileRole::kMap);
        return;
    }
    products.drop(common::FileRole::kMap, common::ExistingFile::kRemove);
}

ChainOutcome ChainRun::translate_into(const ChainJob& job, common::FileSystem& files,
                                      common::RunFiles& products) {
    const common::RunEnvironment environment{
        environment_.console, environment_.errors,      files,
        environment_.stop,    environment_.diagnostics, environment_.dialect};
    CommandLineReport report(environment_.errors);
    ChainOutcome outcome = Chain::run(job, environment, report, &products);
    if (outcome.status != common::ExitStatus::kDone) {
        return outcome;
    }
    const common::RunSummary written =
        write_products(job, outcome.map, outcome.files_read, products);
    written.report_on_command_line(kProgram, job.source, environment_.errors);
    outcome.status = written.status();
    return outcome;
}

common::RunSummary ChainRun::write_products(const ChainJob& job, const common::SourceMap& map,
                                            const std::vector<std::string>& files_read,
                                            common::RunFiles& products) {
    try {
        std::vector<std::string> written = {job.output};
        if (job.language == SourceLanguage::kMacro && job.keep_structured) {
            written.push_back(job.structured);
        }
        if (!job.map.empty()) {
            common::write_product_map(environment_.files, products_of(job), map, written,
                                      *products.writer(common::FileRole::kMap));
        }
        if (!job.dependencies.empty()) {
            common::write_dependency_rule(job.output, files_read,
                                          *products.writer(common::FileRole::kDependencies));
        }
        environment_.stop.check();  // the last moment at which nothing is kept yet
        products.keep_all();
        return common::RunSummary::done(job.output);
    } catch (const common::FileSystemError& error) {
        return common::RunSummary::file_system_failure(kProgram, error);
    }
}

}  // namespace chain

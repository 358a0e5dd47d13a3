/*
 * Carries one import from the raw input bytes to the written source and its optional map. import
 * first turns away jobs whose names clash or whose outputs would replace a foreign file, and only
 * then calls run, which reads, converts and writes in that order. The reading helpers report what
 * is wrong and return nothing, and the error count of the one diagnostic engine that run creates
 * decides between the stages whether to go on. Outputs are created only after the last of those
 * checks, and are kept together as the final step.
 */
#include "importer/import_run.h"

#include <optional>
#include <vector>

#include "common/file_system_error.h"
#include "common/line_digest.h"
#include "common/product_map.h"
#include "common/run_files.h"
#include "common/source_map.h"
#include "common/standard_streams.h"
#include "importer/line_breaking_bytes.h"
#include "importer/listing_reader.h"
#include "importer/program_conversion.h"
#include "importer/tokenized_program.h"

namespace importer {
namespace {

using common::stored::kProtectedFile;
using common::stored::kTokenizedFile;

// A read may fill less than the buffer, so only a count of zero ends the loop. Appending by count
// keeps zero bytes, which a tokenized file may hold.
std::string read_all(common::ByteSource& source) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t count = source.read(buffer, sizeof buffer);
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, count);
    }
}

// The program the bytes hold, read as a tokenized file or a listing, or
// nothing after errors reported at the file or at its lines.
std::optional<BasicProgram> read_any_program(std::string_view bytes, const std::string& name,
                                             const common::Dialect& dialect,
                                             common::DiagnosticEngine& diagnostics) {
    // The first byte alone selects the reader. front() is undefined on an empty view, so empty
    // input counts as 0, and the cast keeps a byte such as 0xFF at 255 where char is signed.
    const auto first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front());
    if (first == kProtectedFile) {
        diagnostics.report({name, 0, 0}, {"protected-program"});
        return std::nullopt;
    }
    if (first == kTokenizedFile) {
        try {
            return read_tokenized_program(bytes, *dialect.tokens);
        } catch (const ProgramFormatError& error) {
            diagnostics.report({name, 0, 0}, {"not-tokenized", {error.what()}});
            return std::nullopt;
        }
    }
    Listing listing = read_listing(bytes, dialect);
    // Every listing error is reported before giving up, so one run shows all the bad lines.
    for (const ListingError& error : listing.errors) {
        diagnostics.report({name, error.input_line, 0}, error.message);
    }
    if (!listing.errors.empty()) {
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so without std::move the whole program
    // would be copied.
    return std::move(listing.program);
}

// Each line with the bytes that would break its translated line written
// otherwise; what cannot be is an error at the line.
void mend_lines(BasicProgram& program, const std::string& name, const common::Dialect& dialect,
                common::DiagnosticEngine& diagnostics) {
    // The text is replaced even when errors were reported for it. That does no harm because
    // read_program looks at the error count afterwards and drops the program.
    for (ProgramLine& line : program.lines) {
        MendedText mended = mend_line_breaking_bytes(line.text, dialect);
        for (const common::Message& message : mended.warnings) {
            diagnostics.report({name, line.input_line, 0}, message);
        }
        for (const common::Message& message : mended.errors) {
            diagnostics.report({name, line.input_line, 0}, message);
        }
        line.text = std::move(mended.text);
    }
}

// As above, and an empty program is refused alike in either form (an
// empty file, a listing of blank lines, what SAVE writes after NEW): there
// is nothing to import.
std::optional<BasicProgram> read_program(std::string_view bytes, const std::string& name,
                                         const common::Dialect& dialect,
                                         common::DiagnosticEngine& diagnostics) {
    std::optional<BasicProgram> program = read_any_program(bytes, name, dialect, diagnostics);
    // Checked only when reading succeeded, so a program that failed to read is not reported as
    // empty as well.
    if (program && program->lines.empty()) {
        diagnostics.report({name, 0, 0}, {"empty-program"});
        return std::nullopt;
    }
    if (program) {
        mend_lines(*program, name, dialect, diagnostics);
    }
    // mend_lines returns nothing, so its errors show only in the count. The engine is new for each
    // run, which means the count holds nothing from an earlier import.
    if (diagnostics.error_count() > 0) {
        return std::nullopt;
    }
    return program;
}

// Makes one entry per source line, numbered from 1, so the third element becomes entry 3. The
// numbers are right only if the lines are written in this same order, one output line each. Every
// from pointer is dereferenced and must still be valid here.
common::SourceMap map_of(const std::vector<SourceLine>& source, const ImportJob& job) {
    common::SourceMap map;
    map.program = "bas2p";
    map.output = job.output;
    const int file = map.file_number(job.input);
    int line = 0;
    for (const SourceLine& source_line : source) {
        map.add(
            {++line,
             {common::MapPlace{file, source_line.from->input_line, {}, source_line.from->number}},
             0,
             common::line_digest(source_line.text)});
    }
    return map;
}

}  // namespace

common::RunSummary ImportRun::import(const ImportJob& job) {
    if (const std::string clash = refusal(job); !clash.empty()) {
        return common::RunSummary::refused(clash);
    }
    if (const std::string foreign = foreign_product(job); !foreign.empty()) {
        return common::RunSummary::refused(common::foreign_file_refusal(foreign, job.input));
    }
    try {
        return run(job);
    } catch (const common::FileSystemError& error) {
        return common::RunSummary::file_system_failure("bas2p", error);
    }
}

// Compares input, output and map in pairs and returns the message for the first clash, or an empty
// string when there is none. The map is optional, so its two comparisons are skipped when it has
// no name.
std::string ImportRun::refusal(const ImportJob& job) const {
    const common::FileSystem& files = environment_.files;
    if (files.same_file(job.output, job.input)) {
        return common::RunSummary::output_names_an_input(job.output);
    }
    if (!job.map_file.empty() && files.same_file(job.map_file, job.input)) {
        return "cannot write the map " + job.map_file + ": it is the input";
    }
    if (!job.map_file.empty() && files.same_file(job.map_file, job.output)) {
        return "cannot write the map " + job.map_file + ": it is the output";
    }
    return "";
}

namespace {

// False for an absent name and for the standard stream name, since neither is a file that could be
// checked for its origin or listed as a product.
bool is_file(const std::string& name) {
    return !name.empty() && name != common::StandardStreams::kName;
}

// Serves both the check before the run and the map written at its end, so both describe the job in
// the same way. A map sent to a standard stream counts as no map file.
common::ProductMap products_of(const ImportJob& job) {
    return {"bas2p", job.input, is_file(job.map_file) ? job.map_file : ""};
}

}  // namespace

// With force set nothing is looked up. Otherwise only real files are candidates, so an import
// between standard streams passes an empty list.
std::string ImportRun::foreign_product(const ImportJob& job) const {
    if (job.force) {
        return "";
    }
    std::vector<std::string> products;
    for (const std::string* name : {&job.output, &job.map_file}) {
        if (is_file(*name)) {
            products.push_back(*name);
        }
    }
    return common::first_foreign_file(environment_.files, products_of(job), products);
}

common::RunSummary ImportRun::run(const ImportJob& job) {
    // Comes before any work and pairs with the check() just ahead of keep_all, the one place in
    // this function where a stop is asked about.
    environment_.stop.defer_stops();
    common::DiagnosticEngine diagnostics(environment_.errors, environment_.diagnostics,
                                         job.warnings);
    const std::string bytes = read_all(*environment_.files.open(job.input));
    // Captures by reference, so the counts are those at the moment of the call, not those at this
    // line.
    const auto failed = [&] {
        return common::RunSummary::with_errors(job.input, "ABORTED", diagnostics.error_count(),
                                               diagnostics.warning_count());
    };
    const std::optional<BasicProgram> program =
        read_program(bytes, job.input, environment_.dialect, diagnostics);
    if (!program) {
        return failed();
    }
    // map_of later reads through the from pointers of these lines, so program stays in scope until
    // the map has been written.
    const std::vector<SourceLine> source =
        ProgramConversion(*program, job.input, job.prefix, diagnostics, job.structure,
                          environment_.dialect)
            .convert();
    // The conversion returns lines even if it reported errors, so the count decides here, before
    // any output is created.
    if (diagnostics.error_count() > 0) {
        return failed();
    }
    common::RunFiles run_files(environment_.files);
    run_files.note_read(job.input);
    common::TextFileWriter& output = run_files.create(common::FileRole::kOutput, job.output);
    output.set_line_ends(environment_.dialect.line_end);
    for (const SourceLine& line : source) {
        output.write_line(line.text);
    }
    if (!job.map_file.empty()) {
        common::TextFileWriter& map = run_files.create(common::FileRole::kMap, job.map_file);
        // A map on a standard stream is written bare. A map file goes through write_product_map,
        // which also gets the job's product names and the output file, or an empty list when the
        // output is a stream.
        if (!is_file(job.map_file)) {
            common::write_source_map(map_of(source, job), map);
        } else {
            common::write_product_map(environment_.files, products_of(job), map_of(source, job),
                                      is_file(job.output) ? std::vector<std::string>{job.output}
                                                          : std::vector<std::string>{},
                                      map);
        }
    }
    environment_.stop.check();  // the last moment at which nothing is kept yet
    run_files.keep_all();       // the output and its map together, or neither
    return common::RunSummary::done(job.output);
}

}  // namespace importer

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/dialect.h"
#include "importer/basic_program.h"
#include "importer/block_recovery.h"

namespace importer {

// A line of the structured source and the program line it came from.
struct SourceLine {
    std::string text;
    const ProgramLine* from = nullptr;
};

// Turns a numbered program into structured source: a label line before
// every line that something jumps to, each line-number reference replaced
// by its label, words taken apart where kirn must see them, and each line
// guarded against kirn's line rules. What cannot be carried over is
// reported to the engine at the program line, as the input names it: a
// reference to a line that does not exist (a warning where an error stop
// takes its place, an error where none can), and what the references
// warn of. With structure, the blocks that the jumps provably
// form are written as kirn's blocks instead of labels and jumps.
class ProgramConversion {
  public:
    ProgramConversion(const BasicProgram& program, std::string input_name, std::string prefix,
                      common::DiagnosticEngine& diagnostics, bool structure = false,
                      const common::Dialect& dialect = common::gw_basic())
        : program_(program),
          input_name_(std::move(input_name)),
          prefix_(std::move(prefix)),
          diagnostics_(diagnostics),
          structure_(structure),
          dialect_(dialect) {}

    // The lines of the structured source; valid only when the engine
    // counted no errors.
    std::vector<SourceLine> convert();

  private:
    struct AnalysedLine;
    struct SplitProgram;
    struct SortedReferences;

    // How many line numbers there are, 0 to the highest.
    std::size_t line_numbers() const {
        return static_cast<std::size_t>(dialect_.limits.highest_line_number) + 1;
    }
    common::SourceLocation where(const ProgramLine& line) const {
        return {input_name_, line.input_line, 0};
    }
    std::vector<AnalysedLine> analyse(std::vector<bool>& targeted);
    SortedReferences sort_references(std::string_view text, const std::vector<Token>& tokens,
                                     std::vector<LineReference> references) const;
    std::vector<SourceLine> structured(const std::vector<AnalysedLine>& analysed);
    SplitProgram split_jumps(const std::vector<AnalysedLine>& analysed) const;
    static std::vector<ReadLine> read_lines(const std::vector<AnalysedLine>& lines);
    void write_line(const LineShape& shape, const AnalysedLine& line,
                    std::vector<SourceLine>& source, const ProgramLine* from = nullptr);
    std::string statement_line(const AnalysedLine& analysed);

    const BasicProgram& program_;
    std::string input_name_;
    std::string prefix_;
    common::DiagnosticEngine& diagnostics_;
    bool structure_ = false;
    const common::Dialect& dialect_;
};

}  // namespace importer

#include "importer/program_conversion.h"

#include <algorithm>
#include <optional>

#include "importer/block_recovery.h"
#include "importer/kirn_guards.h"
#include "importer/line_references.h"
#include "importer/line_rewriter.h"
#include "importer/statement_words.h"

namespace importer {
namespace {

constexpr std::size_t kLineNumbers = 65530;

// A line of empty statements does nothing; kirn leaves a line this short
// out without a word.
constexpr std::string_view kEmptyStatement = ":";

bool holds_only_colons(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ':' || c == ' ' || c == '\t'; });
}

// kirn reads tabs as blanks, which changes the text of a string or a DATA
// item that holds one.
bool holds_tab_in_literal(std::string_view text, const std::vector<Token>& tokens) {
    return std::any_of(tokens.begin(), tokens.end(), [text](const Token& token) {
        return (token.kind == TokenKind::kString || token.kind == TokenKind::kData) &&
               token.text_in(text).find('\t') != std::string_view::npos;
    });
}

}  // namespace

struct ProgramConversion::AnalysedLine {
    const ProgramLine* line = nullptr;
    std::vector<Token> tokens;
    std::vector<LineReference> references;
};

std::vector<SourceLine> ProgramConversion::convert() {
    std::vector<bool> targeted(kLineNumbers, false);
    const std::vector<AnalysedLine> analysed = analyse(targeted);
    std::vector<ReadLine> read;
    read.reserve(analysed.size());
    for (const AnalysedLine& line : analysed) {
        read.push_back({line.line, &line.tokens, &line.references});
    }
    const std::vector<LineShape> shapes = structure_ && diagnostics_.error_count() == 0
                                              ? recover_blocks(program_, read, prefix_)
                                              : plain_shapes(read, targeted);
    std::vector<SourceLine> source;
    source.reserve(analysed.size() + analysed.size() / 4);
    for (std::size_t index = 0; index < analysed.size(); ++index) {
        const AnalysedLine& line = analysed[index];
        const LineShape& shape = shapes[index];
        for (const std::string& text : shape.before) {
            source.push_back({text, line.line});
        }
        if (shape.labelled) {
            source.push_back({label_name(prefix_, line.line->number) + ":", line.line});
        }
        source.push_back(
            {shape.replacement ? *shape.replacement : statement_line(line), line.line});
        for (const std::string& text : shape.after) {
            source.push_back({text, line.line});
        }
    }
    return source;
}

// Every line's references, checked against the lines there are; the lines
// they lead to are marked.
std::vector<ProgramConversion::AnalysedLine> ProgramConversion::analyse(
    std::vector<bool>& targeted) {
    std::vector<AnalysedLine> analysed;
    analysed.reserve(program_.lines.size());
    for (const ProgramLine& line : program_.lines) {
        AnalysedLine entry{&line, read_tokens(line.text), {}};
        LineReferences found = find_line_references(line.text, entry.tokens);
        for (const std::string& warning : found.warnings) {
            diagnostics_.warning(where(line), warning);
        }
        for (const LineReference& reference : found.references) {
            if (program_.find(static_cast<int>(std::min<long>(reference.number, kLineNumbers))) ==
                nullptr) {
                diagnostics_.error(
                    where(line), "line " +
                                     std::string(entry.tokens[reference.token].text_in(line.text)) +
                                     " does not exist: the reference has no line to lead to");
                continue;
            }
            targeted[static_cast<std::size_t>(reference.number)] = true;
        }
        if (holds_tab_in_literal(line.text, entry.tokens)) {
            diagnostics_.warning(where(line),
                                 "a tab in a string or DATA item becomes a blank in kirn");
        }
        entry.references = std::move(found.references);
        analysed.push_back(std::move(entry));
    }
    return analysed;
}

// The line rewritten; words are taken apart only as far as kirn must see
// them when the full separation would make it too long.
std::string ProgramConversion::statement_line(const AnalysedLine& analysed) {
    const std::string& text = analysed.line->text;
    if (holds_only_colons(text)) {
        return std::string(kEmptyStatement);
    }
    for (const Separation separation : {Separation::kKeywords, Separation::kJumpsOnly}) {
        std::optional<std::string> guarded = guard_for_kirn(
            rewrite_line(text, analysed.tokens, analysed.references, prefix_, separation));
        if (guarded) {
            return std::move(*guarded);
        }
    }
    diagnostics_.error(where(*analysed.line),
                       "the line would pass 255 characters as structured source, which kirn "
                       "reads in pieces: shorten it");
    return text;
}

}  // namespace importer

#include "importer/program_conversion.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "importer/block_recovery.h"
#include "importer/jump_statement_split.h"
#include "importer/kirn_guards.h"
#include "importer/line_references.h"
#include "importer/line_rewriter.h"
#include "importer/missing_line.h"
#include "importer/statement_words.h"

namespace importer {
namespace {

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
    std::vector<LineReference> references;  // to lines that exist
    std::vector<TokenReplacement> stops;    // for the references to lines that do not
};

// A line's references: to lines that exist, the stops written for those
// to lines that do not, and those for which no stop can be written.
struct ProgramConversion::SortedReferences {
    std::vector<LineReference> kept;
    std::vector<TokenReplacement> stops;
    std::vector<LineReference> lost;
};

// The program as blocks are recovered from it: every line whose last
// statement is a jump split before that statement into two parts.
struct ProgramConversion::SplitProgram {
    std::deque<ProgramLine> texts;    // the parts' texts, which parts point to
    std::vector<AnalysedLine> parts;  // in the program's order
    std::vector<std::size_t> origin;  // the analysed line of each part
};

namespace {

// A split line goes out apart only where a block takes its jump; a line
// written before or after one of its parts would come between them.
bool kept_apart(const LineShape& head, const LineShape& jump) {
    return jump.replacement || head.replacement || jump.labelled || !jump.before.empty() ||
           !head.after.empty();
}

}  // namespace

std::vector<SourceLine> ProgramConversion::convert() {
    std::vector<bool> targeted(line_numbers(), false);
    const std::vector<AnalysedLine> analysed = analyse(targeted);
    if (structure_ && diagnostics_.error_count() == 0) {
        return structured(analysed);
    }
    const std::vector<LineShape> shapes = plain_shapes(read_lines(analysed), targeted);
    std::vector<SourceLine> source;
    source.reserve(analysed.size() + analysed.size() / 4);
    for (std::size_t index = 0; index < analysed.size(); ++index) {
        write_line(shapes[index], analysed[index], source);
    }
    return source;
}

std::vector<SourceLine> ProgramConversion::structured(const std::vector<AnalysedLine>& analysed) {
    const SplitProgram split = split_jumps(analysed);
    const std::vector<LineShape> shapes =
        recover_blocks(read_lines(split.parts), prefix_, dialect_.limits.highest_line_number);
    std::vector<SourceLine> source;
    source.reserve(split.parts.size() + split.parts.size() / 4);
    for (std::size_t part = 0; part < split.parts.size(); ++part) {
        const AnalysedLine& whole = analysed[split.origin[part]];
        const bool split_here =
            part + 1 < split.parts.size() && split.origin[part + 1] == split.origin[part];
        if (split_here && !kept_apart(shapes[part], shapes[part + 1])) {
            LineShape joined = shapes[part];
            joined.after = shapes[part + 1].after;
            write_line(joined, whole, source);
            ++part;
        } else {
            write_line(shapes[part], split.parts[part], source, whole.line);
        }
    }
    return source;
}

ProgramConversion::SplitProgram ProgramConversion::split_jumps(
    const std::vector<AnalysedLine>& analysed) const {
    SplitProgram split;
    for (std::size_t index = 0; index < analysed.size(); ++index) {
        const AnalysedLine& line = analysed[index];
        const std::optional<StatementSplit> parts =
            split_before_jump(line.line->text, line.tokens, dialect_);
        if (!parts) {
            split.parts.push_back(line);
            split.origin.push_back(index);
            continue;
        }
        for (const std::string* text : {&parts->head, &parts->jump}) {
            const ProgramLine& part = split.texts.emplace_back(
                ProgramLine{line.line->number, *text, line.line->input_line});
            std::vector<Token> tokens = read_tokens(part.text, dialect_);
            // The whole line's warnings are given already.
            SortedReferences sorted = sort_references(
                part.text, tokens,
                find_line_references(part.text, tokens, dialect_.limits.highest_line_number)
                    .references);
            split.parts.push_back(
                {&part, std::move(tokens), std::move(sorted.kept), std::move(sorted.stops)});
            split.origin.push_back(index);
        }
    }
    return split;
}

std::vector<ReadLine> ProgramConversion::read_lines(const std::vector<AnalysedLine>& lines) {
    std::vector<ReadLine> read;
    read.reserve(lines.size());
    for (const AnalysedLine& line : lines) {
        read.push_back({line.line, &line.tokens, &line.references});
    }
    return read;
}

// The shape's structure lines and the line itself, each from the program
// line given, or from the analysed one's own.
void ProgramConversion::write_line(const LineShape& shape, const AnalysedLine& line,
                                   std::vector<SourceLine>& source, const ProgramLine* from) {
    from = from != nullptr ? from : line.line;
    for (const std::string& text : shape.before) {
        source.push_back({text, from});
    }
    if (shape.labelled) {
        source.push_back({label_name(prefix_, line.line->number) + ":", from});
    }
    source.push_back({shape.replacement ? *shape.replacement : statement_line(line), from});
    for (const std::string& text : shape.after) {
        source.push_back({text, from});
    }
}

// Every line's references, checked against the lines there are; the lines
// they lead to are marked.
std::vector<ProgramConversion::AnalysedLine> ProgramConversion::analyse(
    std::vector<bool>& targeted) {
    std::vector<AnalysedLine> analysed;
    analysed.reserve(program_.lines.size());
    for (const ProgramLine& line : program_.lines) {
        AnalysedLine entry{&line, read_tokens(line.text, dialect_), {}, {}};
        LineReferences found =
            find_line_references(line.text, entry.tokens, dialect_.limits.highest_line_number);
        for (const common::Message& warning : found.warnings) {
            diagnostics_.report(where(line), warning);
        }
        SortedReferences sorted =
            sort_references(line.text, entry.tokens, std::move(found.references));
        for (const TokenReplacement& stop : sorted.stops) {
            diagnostics_.report(where(line),
                                {"missing-line", {entry.tokens[stop.last].text_in(line.text)}});
        }
        for (const LineReference& reference : sorted.lost) {
            diagnostics_.report(where(line), {"reference-lost",
                                              {entry.tokens[reference.token].text_in(line.text)}});
        }
        for (const LineReference& reference : sorted.kept) {
            targeted[static_cast<std::size_t>(reference.number)] = true;
        }
        if (holds_tab_in_literal(line.text, entry.tokens)) {
            diagnostics_.report(where(line), {"tab-in-literal"});
        }
        entry.references = std::move(sorted.kept);
        entry.stops = std::move(sorted.stops);
        analysed.push_back(std::move(entry));
    }
    return analysed;
}

ProgramConversion::SortedReferences ProgramConversion::sort_references(
    std::string_view text, const std::vector<Token>& tokens,
    std::vector<LineReference> references) const {
    SortedReferences sorted;
    for (const LineReference& reference : references) {
        if (program_.find(static_cast<int>(
                std::min<long>(reference.number, static_cast<long>(line_numbers())))) != nullptr) {
            sorted.kept.push_back(reference);
        } else if (std::optional<TokenReplacement> stop =
                       undefined_line_stop(text, tokens, reference)) {
            sorted.stops.push_back(std::move(*stop));
        } else {
            sorted.lost.push_back(reference);
        }
    }
    return sorted;
}

// The line rewritten; words are taken apart only as far as kirn must see
// them when the full separation would make it too long.
std::string ProgramConversion::statement_line(const AnalysedLine& analysed) {
    const std::string& text = analysed.line->text;
    if (holds_only_colons(text)) {
        return std::string(kEmptyStatement);
    }
    for (const Separation separation : {Separation::kKeywords, Separation::kJumpsOnly}) {
        std::optional<std::string> guarded =
            guard_for_kirn(rewrite_line(text, analysed.tokens, analysed.references, analysed.stops,
                                        prefix_, separation),
                           dialect_);
        if (guarded) {
            return std::move(*guarded);
        }
    }
    diagnostics_.report(where(*analysed.line),
                        {"structured-line-too-long", {dialect_.limits.longest_line}});
    return text;
}

}  // namespace importer

#include "preprocessor/definition_reader.h"

#include <optional>

#include "common/fold_case.h"
#include "preprocessor/line_role.h"
#include "preprocessor/reference_substitution.h"

namespace preprocessor {

// The lines up to the first "endm" line of the file become the body,
// without verbatim lines and unexpanded. Reading stops at the end of the
// file as well.
void DefinitionReader::read(CurrentLine& macro_line, common::SourceTextReader& file) {
    const std::string name = common::fold_case(next_word(macro_line));
    const std::size_t first_line = bodies_.count() + 1;
    const common::SourceLine defined_at = place_.line();
    macros_.define(name, first_line);
    if (output_.map() != nullptr) {
        output_.map()->note_body(first_line, name);
    }
    bool ended = false;
    while (!ended && file.has_line()) {
        CurrentLine line = read_source_line(file);
        place_.note_file_line(contexts_, file);
        const std::string_view first_word = next_word_view(line);
        const LineRole::Kind kind = role_of_first_word(first_word).kind;
        ended = kind == LineRole::Kind::kBodyEnd;
        if (line.cut) {
            // In a body any line but a written one acts, the end of the body
            // included.
            const bool acts = !line.verbatim && kind != LineRole::Kind::kWritten;
            warnings_.report_cut_line(first_word,
                                      acts ? std::optional<LineRole::Kind>(kind) : std::nullopt);
        }
        if (!ended && !line.verbatim) {
            if (kind == LineRole::Kind::kMacroDefinition) {
                warn_of_definition_in_body(line, name, defined_at);
            }
            bodies_.store(std::move(line.text), macros_, place_.line());
        }
    }
    bodies_.store_end();
    bodies_.note_arguments_named(first_line);
    if (!ended) {
        // A body that runs to the end of its file has most often lost its
        // "endm", and with it the lines after it: here a library's own
        // definitions, or, for a definition that an expansion started, the
        // rest of the caller's file.
        // Once for each "macro" line: a body that holds it is expanded again
        // and again, and one error says all there is to say.
        if (reported_without_endm_.insert({defined_at.file, defined_at.line}).second) {
            place_.set(defined_at);
            const bool started_by_expansion = contexts_.all().back().kind == ContextKind::kMacro;
            errors_.report({started_by_expansion ? common::DiagnosticId("macro-without-endm.call")
                                                 : common::DiagnosticId("macro-without-endm"),
                            {name}});
        }
    }
}

// A "macro" line in a body starts, at each call, a definition read from the
// lines after the call; sources do so on purpose with a name that an
// argument gives. With a name written out, it is most often the next
// definition of a file, taken into the body because an "endm" is missing.
void DefinitionReader::warn_of_definition_in_body(CurrentLine& line, const std::string& enclosing,
                                                  common::SourceLine enclosing_at) {
    const std::string_view inner = next_word_view(line);
    if (may_hold_references(inner)) {
        return;
    }
    errors_.warning({"nested-definition", {enclosing, common::fold_case(inner)}},
                    {{place_.location(enclosing_at),
                      common::message_text({"macro-begins-here", {enclosing}})}});
}

}  // namespace preprocessor

#include "preprocessor/error_reporter.h"

#include "common/source_text_reader.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/macro_source_reader.h"

namespace preprocessor {

namespace {

std::vector<common::Note> joined(std::vector<common::Note> notes,
                                 const std::vector<common::Note>& more) {
    notes.insert(notes.end(), more.begin(), more.end());
    return notes;
}

}  // namespace

void ErrorReporter::report(const Message& message, const std::vector<common::Note>& notes,
                           int column) {
    std::string line = "ERR# " + std::to_string(count_.raise()) + " (";
    line += message.console;
    line += ')';
    console_.print_line(line);
    if (engine_ != nullptr) {
        common::SourceLocation where = places_->where();
        where.column = column;
        engine_->error(where, message.explanation, joined(notes, places_->expansion_chain()));
    }
}

void ErrorReporter::warning(common::WarningId id, const std::string& text,
                            const std::vector<common::Note>& notes) {
    if (engine_ != nullptr) {
        engine_->warning(id, places_->where(), text, joined(notes, places_->expansion_chain()));
    }
}

namespace messages {
namespace {

std::string enclosed(std::string_view before, std::string_view item, std::string_view after) {
    std::string text(before);
    text += item;
    text += after;
    return text;
}

// A written file in the console's words and in those of standard error.
struct FileWords {
    std::string_view console;
    std::string_view explanation;
};

FileWords words_for(common::FileRole role) {
    switch (role) {
        case common::FileRole::kMap:
            return {"MAP", "map"};
        case common::FileRole::kDependencies:
            return {"MAKE RULE", "make rule"};
        case common::FileRole::kOutput:
        case common::FileRole::kListing:
            break;
    }
    return {"OUTPUT", "output"};
}

// What a cut breaks, by the kind of line; a written line breaks nothing.
std::string_view line_kind_words(LineRole::Kind kind) {
    switch (kind) {
        case LineRole::Kind::kMacroCall:
            return "macro call";
        case LineRole::Kind::kMacroDefinition:
            return "'macro' line";
        case LineRole::Kind::kLibrary:
            return "'library' line";
        case LineRole::Kind::kBodyEnd:
            return "'endm' line";
        case LineRole::Kind::kIf:
        case LineRole::Kind::kElse:
        case LineRole::Kind::kEnd:
        case LineRole::Kind::kSubroutineRequest:
        case LineRole::Kind::kWritten:
            break;
    }
    return "directive";
}

}  // namespace

Message macro_not_defined(std::string_view name) {
    return {enclosed("MACRO (", name, ") NOT DEFINED."),
            enclosed("macro '", name, "' is not defined")};
}

Message macro_without_endm(std::string_view name, bool started_by_expansion) {
    return {enclosed("MACRO (", name, ") HAS NO ENDM."),
            enclosed("macro '", name,
                     started_by_expansion
                         ? "' has no 'endm': its body takes the lines after the call, to the end "
                           "of the file"
                         : "' has no 'endm': its body takes the rest of the file")};
}

Message illegal_operator(std::string_view op) {
    return {enclosed("ILLEGAL OPERATOR(", op, ")"),
            enclosed("unknown operator '", op, "' in a condition: it takes =, # or <>")};
}

Message library_not_found(std::string_view file_name) {
    return {enclosed("LIBRARY (", file_name, ") NOT FOUND!"),
            enclosed("library '", file_name, "' not found")};
}

Message subroutine_not_found(std::string_view name) {
    return {enclosed("SUBROUTINE (", name, ") NOT FOUND!"),
            enclosed("subroutine '", name, "' requested with '$$' is not defined")};
}

Message library_is_written(std::string_view file_name, common::FileRole role) {
    const FileWords file = words_for(role);
    return {enclosed("LIBRARY (", file_name, ") IS THE " + std::string(file.console) + " FILE!"),
            enclosed("library '", file_name,
                     "' is the " + std::string(file.explanation) + " file: it is not read")};
}

Message macro_nested_too_deeply(std::string_view name, std::size_t most) {
    return {enclosed("MACRO (", name, ") NESTED TOO DEEPLY."),
            enclosed("macro '", name,
                     "' nested more than " + std::to_string(most) + " deep: does it call itself?")};
}

Message library_nested_too_deeply(std::string_view file_name, std::size_t most) {
    return {
        enclosed("LIBRARY (", file_name, ") NESTED TOO DEEPLY."),
        enclosed("library '", file_name, "' nested more than " + std::to_string(most) + " deep")};
}

Message macro_expands_too_far(std::string_view name, std::size_t most_calls) {
    const std::string most = std::to_string(most_calls);
    return {enclosed("MACRO (", name, ") CALLS MORE THAN " + most + " MACROS FOR ONE LINE."),
            enclosed("macro '", name, "' makes more than " + most + " macro calls for one line")};
}

Message line_expands_too_far(std::size_t most_characters) {
    const std::string most = std::to_string(most_characters);
    return {"ONE LINE EXPANDS INTO MORE THAN " + most + " CHARACTERS.",
            "one line expands into more than " + most + " characters"};
}

Message expansion_too_long(std::size_t longest) {
    const std::string most = std::to_string(longest);
    return {"LINE LONGER THAN " + most + " CHARACTERS AFTER SUBSTITUTION.",
            "a line longer than " + most + " characters after substitution"};
}

Message cut_line_acts(std::string_view first_word, LineRole::Kind kind, std::size_t piece_length) {
    const std::string longest = std::to_string(piece_length);
    std::string explanation = common::cut_line_warning(piece_length) + ", which breaks this " +
                              std::string(line_kind_words(kind));
    if (kind == LineRole::Kind::kMacroCall) {
        // A long call is written on several lines joined by the marker.
        explanation += ": end each line of a long call but the last with ";
        explanation += kContinuationMarker;
    }
    return {enclosed("LINE (", first_word, ") LONGER THAN " + longest + " CHARACTERS."),
            explanation};
}

}  // namespace messages
}  // namespace preprocessor

#include "preprocessor/error_reporter.h"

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

void ErrorReporter::report(const common::Message& message, const std::vector<common::Note>& notes,
                           int column) {
    const common::ConsoleFrame frame{"ERR# " + std::to_string(count_.raise()) + " (", ")"};
    if (engine_ == nullptr) {
        return;
    }
    common::SourceLocation where = places_->where();
    where.column = column;
    std::vector<common::Note> chain = joined(notes, places_->expansion_chain());
    if (!first_for_its_call(where, common::message_text(message), chain)) {
        engine_->report_to_console(where, message, frame);
        return;
    }
    engine_->report(where, message, chain, frame);
}

// A macro that calls itself meets the same faulty body line at every
// depth: one call in the source could make a quarter of a million errors
// that differ only in how deep they stand. Standard error shows such an
// error once for each place outside the macros that leads to it; the
// console, as it always did, shows each.
bool ErrorReporter::first_for_its_call(const common::SourceLocation& where, const std::string& text,
                                       const std::vector<common::Note>& chain) {
    std::string key = where.file + '\n' + std::to_string(where.line) + ':' +
                      std::to_string(where.column) + '\n' + text;
    if (!chain.empty()) {
        key += '\n' + chain.back().where.file + '\n' + std::to_string(chain.back().where.line);
    }
    return shown_.insert(std::move(key)).second;
}

void ErrorReporter::warning(const common::Message& message,
                            const std::vector<common::Note>& notes) {
    if (engine_ != nullptr) {
        engine_->report(places_->where(), message, joined(notes, places_->expansion_chain()));
    }
}

namespace messages {
namespace {

// A written file in the console's words and in those of standard error.
struct FileWords {
    std::string_view console;
    std::string_view explanation;
};

// The listing shares the words of the output. With no default case, a compiler can warn when a new
// role is not handled here.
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

common::Message library_is_written(std::string_view file_name, common::FileRole role) {
    const FileWords file = words_for(role);
    return {"library-is-written", {file_name, file.explanation, file.console}};
}

common::Message cut_line_acts(std::string_view first_word, LineRole::Kind kind,
                              std::size_t piece_length) {
    const std::string cut = common::message_text({"long-line", {piece_length}});
    if (kind == LineRole::Kind::kMacroCall) {
        // A long call is written on several lines joined by the marker.
        return {"cut-line-acts.call", {first_word, piece_length, cut, kContinuationMarker}};
    }
    return {"cut-line-acts", {first_word, piece_length, cut, line_kind_words(kind)}};
}

}  // namespace messages
}  // namespace preprocessor

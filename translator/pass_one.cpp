#include "translator/pass_one.h"

#include "translator/keyword_table.h"
#include "translator/line_preparation.h"

namespace translator {
namespace {

// Lines this short are dropped without a trace: not numbered, not listed.
constexpr std::size_t kShortestHandledLine = 3;

std::string role_text(common::FileRole role) {
    switch (role) {
        case common::FileRole::kListing:
            return "THE ERROR LISTING";
        case common::FileRole::kOutput:
            return "THE OUTPUT FILE";
    }
    return {};
}

}  // namespace

PassOne::PassOne(common::Console& console, const PassOneSources& sources,
                 const PassOneProducts& products)
    : diagnostics_({console, products.listing, products.errors, products.diagnostics, places_},
                   stack_, procedure_name_),
      emitter_(products.scratch, products.labels, diagnostics_, places_),
      joiner_(emitter_, places_),
      structures_(scanner_, stack_, emitter_, diagnostics_, procedure_name_),
      reader_(sources.files, sources.written, sources.input_name, places_, sources.includes),
      stop_(sources.stop) {}

void PassOne::run() {
    stack_.push();  // the bottom entry
    std::string raw;
    while (!stopped_ && reader_.open_next_queued()) {
        while (!stopped_ && reader_.any_open()) {
            stop_.check();
            if (reader_.has_line()) {
                reader_.read_line(raw);
                places_.current = reader_.last_line_place();
                handle_line(raw);
            } else {
                end_file();
            }
        }
    }
    emitter_.finish();
}

void PassOne::end_file() {
    reader_.close_top_file();
    joiner_.end_of_file();
    structures_.close_out();
}

void PassOne::handle_line(const std::string& raw) {
    if (raw.size() < kShortestHandledLine) {
        return;
    }
    prepare_line(raw, prepared_);
    if (!prepared_.text.empty()) {
        handle_statement(prepared_);
    }
    ++source_line_number_;
    diagnostics_.list_line(source_line_number_, raw);
}

void PassOne::handle_statement(const PreparedLine& prepared) {
    scanner_.set_line(prepared.text);
    scanner_.scan();
    const std::string_view first_word = scanner_.word();
    if (!first_word.empty() && first_word.back() == ':') {
        joiner_.flush_pending();
        emitter_.label_comment(first_word.substr(0, first_word.size() - 1));
        return;
    }
    if (const Keyword keyword = recognise_keyword(first_word); keyword != Keyword::kNoKeyword) {
        joiner_.flush_pending();
        diagnostics_.set_statement(keyword);
        structures_.dispatch(keyword, source_line_number_ + 1, places_.current);
        return;
    }
    if (!first_word.empty() && first_word.front() == '-') {
        handle_include(first_word);
        return;
    }
    if (!first_word.empty() && first_word.front() == '+') {
        joiner_.flush_pending();
        handle_include(first_word);
        return;
    }
    joiner_.write_statement(prepared.text,
                            prepared.join ? LineEnd::kJoinsNext : LineEnd::kEndsStatement);
}

void PassOne::handle_include(std::string_view first_word) {
    std::string include_name;
    std::optional<common::FileRole> role;
    switch (reader_.include(first_word, include_name, role)) {
        case SourceReader::IncludeOutcome::kIncluded:
            break;
        case SourceReader::IncludeOutcome::kAbsent:
            diagnostics_.missing("include " + include_name);
            break;
        case SourceReader::IncludeOutcome::kWrittenByRun:
            diagnostics_.report("CANNOT INCLUDE " + include_name + " (" + role_text(*role) + ")",
                                "cannot include '" + include_name +
                                    "': it is the error listing that this run writes");
            break;
        case SourceReader::IncludeOutcome::kTooDeep:
            diagnostics_.report(
                "INCLUDE FILES NESTED TOO DEEPLY (" + include_name + ")",
                "include files nested too deeply: more than 125 open at '" + include_name + "'");
            stopped_ = true;
            break;
    }
}

}  // namespace translator

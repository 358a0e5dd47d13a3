/*
 * Turns the diagnostics of a workspace into protocol notifications, one for each file concerned. A
 * publication gathers the files to tell the editor about, builds a JSON list for each from the
 * analysis, adds warnings for characters outside the code page, and sends it through the
 * dispatcher. Places are converted from lines and columns counted from 1 to ranges by way of the
 * file's own text, which is split once per publication. The set of files last sent with a
 * non-empty list is kept from one publication to the next, because a file that drops out of it
 * needs one more, empty list.
 */
#include "lsp/diagnostic_publisher.h"

#include "lsp/cp437.h"
#include "lsp/file_uri.h"
#include "lsp/line_columns.h"
#include "lsp/overlay_file_system.h"
#include "lsp/protocol_positions.h"
#include "lsp/text_lines.h"

namespace lsp {
namespace {

using nlohmann::json;

// The protocol's DiagnosticSeverity numbers.
constexpr int kErrorSeverity = 1;
constexpr int kWarningSeverity = 2;

json diagnostic_entry(json range, int severity, const std::string& message) {
    return {{"range", std::move(range)},
            {"severity", severity},
            {"source", "mkbas"},
            {"message", message}};
}

std::string code_point_text(char32_t character) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    // The loop runs for at least four digits, so U+E9 is padded to 00E9, while 0x1F600 gets its
    // five digits.
    for (char32_t rest = character; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    }
    return "U+" + digits;
}

// Editors save UTF-8, and the programs read each byte of it as a character
// of the code page: say which characters the user will get.
std::string unmappable_text(char32_t character, std::string_view saved_bytes) {
    // For U+20AC the saved bytes are E2 82 AC, which the code page shows as the three characters
    // Γ, é and ¼.
    std::string shown;
    append_utf8(shown, character);
    return "'" + shown + "' (" + code_point_text(character) +
           ") is not in code page 437: saved as UTF-8, the programs read it as '" +
           cp437_to_utf8(saved_bytes) + "'";
}

}  // namespace

// The reference stays good while this FileLines lives, since a std::map doesn't move its entries
// when others are added. The text is not read again, so an object must not outlast one
// publication, or it would answer with old lines.
const TextLines& DiagnosticPublisher::FileLines::of(const std::string& file) {
    auto found = split_.find(file);
    if (found == split_.end()) {
        const OverlayFileSystem files(documents_);
        found = split_.emplace(file, TextLines(files.bytes(file))).first;
    }
    return found->second;
}

json DiagnosticPublisher::place_range(const common::SourceLocation& where, FileLines& lines) const {
    const int index = where.line > 0 ? where.line - 1 : 0;
    const std::string_view text = lines.of(where.file).line(static_cast<std::size_t>(index));
    std::size_t start = 0;
    std::size_t end = text.size();
    if (where.column > 0 && static_cast<std::size_t>(where.column) <= text.size()) {
        start = static_cast<std::size_t>(where.column - 1);
        end = text.find_first_of(" \t", start);
        // When the column is on a blank, the search stops at start itself; the range is then kept
        // one byte long instead of empty.
        end = end == std::string_view::npos ? text.size() : std::max(end, start + 1);
    }
    return positions_.range(where.file, index, text, start, end);
}

// Texts are code page bytes and have to become UTF-8 before they go into JSON. Notes may point
// into other files, so each carries its own URI and takes its range through the same cache of
// lines.
json DiagnosticPublisher::diagnostic_json(const common::Diagnostic& diagnostic,
                                          FileLines& lines) const {
    json result = diagnostic_entry(
        place_range(diagnostic.where, lines),
        diagnostic.severity == common::Severity::kWarning ? kWarningSeverity : kErrorSeverity,
        cp437_to_utf8(diagnostic.text));
    // The row's id, which editors show with the text and the manual pages
    // describe.
    if (!diagnostic.id.empty()) {
        result["code"] = diagnostic.id;
    }
    if (!diagnostic.notes.empty()) {
        json related = json::array();
        for (const common::Note& note : diagnostic.notes) {
            related.push_back({{"location",
                                {{"uri", uri_of_path(note.where.file)},
                                 {"range", place_range(note.where, lines)}}},
                               {"message", cp437_to_utf8(note.text)}});
        }
        result["relatedInformation"] = std::move(related);
    }
    return result;
}

// Only open documents are checked, as only they have the editor's characters. The start and end of
// a find are byte offsets into line.bytes(), where such a character stands as its UTF-8 bytes; the
// same offsets therefore serve for the range and for the bytes quoted in the message.
void DiagnosticPublisher::add_unmappable(const std::string& file, json& list) const {
    const Document* document = documents_.find(file);
    if (document == nullptr) {
        return;
    }
    for (std::size_t n = 0; n < document->text.line_count(); ++n) {
        const LineColumns& line = *document->text.line(n);
        const int index = static_cast<int>(n);
        for (const LineColumns::Unmappable& found : line.unmappable()) {
            list.push_back(
                {{"range", positions_.range(file, index, line.bytes(), found.start, found.end)},
                 {"severity", kWarningSeverity},
                 {"source", "mkbas"},
                 {"message", unmappable_text(found.character,
                                             std::string_view(line.bytes())
                                                 .substr(found.start, found.end - found.start))}});
        }
    }
}

void DiagnosticPublisher::publish(const Workspace& workspace, const std::string& document) {
    const std::map<std::string, std::vector<common::Diagnostic>> all = workspace.diagnostics();
    FileLines lines(documents_);
    // Starting from the last publication's files is what clears them: one without diagnostics now
    // is sent an empty list. As this is a set, a file that is also in the new results is still
    // sent once.
    std::set<std::string> files = published_;
    files.insert(document);
    std::set<std::string> now;
    for (const auto& [file, diagnostics] : all) {
        if (!diagnostics.empty()) {
            files.insert(file);
        }
    }
    for (const std::string& file : files) {
        json list = json::array();
        if (const auto found = all.find(file); found != all.end()) {
            for (const common::Diagnostic& diagnostic : found->second) {
                list.push_back(diagnostic_json(diagnostic, lines));
            }
        }
        add_unmappable(file, list);
        // Tested after add_unmappable, so that a file with nothing but those warnings is
        // remembered and cleared later too.
        if (!list.empty()) {
            now.insert(file);
        }
        json params = {{"uri", uri_of_path(file)}, {"diagnostics", std::move(list)}};
        // An open document by the very URI the editor gave it.
        if (const Document* open = documents_.find(file)) {
            params["uri"] = open->uri;
            params["version"] = open->version;
        }
        dispatcher_.notify("textDocument/publishDiagnostics", std::move(params));
    }
    // Files sent an empty list are not in the new set, so they are not sent again unless they are
    // named or get diagnostics.
    published_ = std::move(now);
}

}  // namespace lsp

/*
 * Answers the editor's requests about names from the symbol indexes of the workspace's entries. A
 * request at a position is turned into a path, line and byte, looked up in the index of each entry
 * that reads that path, and the hits are merged into one result without repeats. Definition,
 * references, rename and hover build on that merged result, while the document's outline takes one
 * index directly. The methods only read the documents and the workspace, and a request that cannot
 * be served leaves as an RpcError.
 */
#include "lsp/navigation.h"

#include <algorithm>
#include <set>

#include "lsp/cp437.h"
#include "lsp/file_uri.h"
#include "lsp/overlay_file_system.h"
#include "lsp/protocol_positions.h"
#include "lsp/rpc_error.h"
#include "lsp/text_lines.h"

namespace lsp {
namespace {

using nlohmann::json;

// The protocol's SymbolKind numbers.
constexpr int kFunctionSymbol = 12;
constexpr int kConstantSymbol = 14;
constexpr int kMethodSymbol = 6;

// Entries that read the same file report the same occurrences, so a place already listed is passed
// over. File, line and start identify it; the end is not compared. Rename depends on this, as a
// repeated place would send the same edit twice.
void add_once(std::vector<Occurrence>& list, const Occurrence& occurrence) {
    const bool known = std::any_of(list.begin(), list.end(), [&](const Occurrence& other) {
        return other.file == occurrence.file && other.line == occurrence.line &&
               other.start == occurrence.start;
    });
    if (!known) {
        list.push_back(occurrence);
    }
}

// The label case leaves the switch for the return below it, so the function has a result on each
// path.
std::string kind_word(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::kProcedure:
            return "procedure";
        case SymbolKind::kMacro:
            return "macro";
        case SymbolKind::kLabel:
            break;
    }
    return "label";
}

// The BASIC lines a label stands for: the line after the comment line that
// its definition became, under the number it was written with.
std::set<int> basic_lines(const common::SourceMap& map, const Occurrence& definition) {
    std::set<int> lines;
    for (const common::MapEntry& entry : map.entries()) {
        for (const common::MapPlace& place : entry.from) {
            if (place.line == definition.line + 1 && map.file_name(place.file) == definition.file) {
                const common::MapEntry* next = map.find(entry.line + 1);
                lines.insert(next != nullptr ? next->basic_number() : entry.line + 1);
            }
        }
    }
    return lines;
}

}  // namespace

Navigation::Place Navigation::place_of(const json& params) const {
    Place place;
    place.path = read_document_path(params);
    const TextPosition position = read_position(params);
    // The overlay is made anew for the request and nothing is put into it, so it yields the
    // editor's text for an open document and the disk's for another file. The column is then
    // counted on the same bytes the editor shows.
    const OverlayFileSystem files(documents_);
    const TextLines lines(files.bytes(place.path));
    const std::string_view text = lines.line(static_cast<std::size_t>(position.line));
    place.line = position.line;
    place.byte = positions_.byte_at(place.path, position.line, text, position.character);
    return place;
}

// Merges what the entries know of the name under the cursor. With no hit the kind stays empty and
// the lists too, which callers take as no symbol.
Navigation::Found Navigation::symbol_at(const json& params) const {
    const auto [path, line, byte] = place_of(params);
    Found found;
    for (const Workspace::Entry* entry : workspace_.entries_reading(path)) {
        const Symbol* symbol = entry->index.at(path, line, byte);
        if (symbol == nullptr) {
            continue;
        }
        // The first hit settles the name and the kind. A later entry may see a macro where the
        // first saw a label or procedure, or the reverse; that is another symbol, and its places
        // are left out.
        if (!found.kind) {
            found.kind = symbol->kind;
            found.name = symbol->name;
        } else if ((*found.kind == SymbolKind::kMacro) != (symbol->kind == SymbolKind::kMacro)) {
            continue;
        }
        // One entry may know the name as a plain label and another as a procedure. Procedure wins
        // in either order, so the answer does not depend on which entry comes first.
        if (symbol->kind == SymbolKind::kProcedure) {
            found.kind = SymbolKind::kProcedure;
        }
        for (const Occurrence& definition : symbol->definitions) {
            add_once(found.definitions, definition);
        }
        for (const Occurrence& reference : symbol->references) {
            add_once(found.references, reference);
        }
        // Only entries that contributed places are kept: rename looks for clashes in them and
        // hover reads their maps.
        found.entries.push_back(entry);
    }
    return found;
}

json Navigation::definition(const json& params) const {
    const Found found = symbol_at(params);
    json locations = json::array();
    for (const Occurrence& definition : found.definitions) {
        locations.push_back(positions_.location(definition));
    }
    // This also covers a name that is used but defined nowhere. The place is worked out again, as
    // the merged result does not carry it.
    if (found.definitions.empty()) {
        // The name on an include or a library line leads to its file.
        const auto [path, line, byte] = place_of(params);
        for (const Workspace::Entry* entry : workspace_.entries_reading(path)) {
            if (const std::string file = entry->index.named_file_at(path, line, byte);
                !file.empty()) {
                // Start and end are the same, so the editor puts the cursor at the top of the file
                // and selects nothing.
                const json start = {{"line", 0}, {"character", 0}};
                return json::array(
                    {{{"uri", uri_of_path(file)}, {"range", {{"start", start}, {"end", start}}}}});
            }
        }
    }
    return found.definitions.empty() ? json(nullptr) : locations;
}

json Navigation::references(const json& params) const {
    const Found found = symbol_at(params);
    const json context = params.value("context", json::object());
    // A context that is missing or null counts as not asking for the definitions; value() would
    // throw on null, so the object test has to come first.
    const bool with_definitions = context.is_object() && context.value("includeDeclaration", false);
    json locations = json::array();
    if (with_definitions) {
        for (const Occurrence& definition : found.definitions) {
            locations.push_back(positions_.location(definition));
        }
    }
    for (const Occurrence& reference : found.references) {
        locations.push_back(positions_.location(reference));
    }
    return locations;
}

json Navigation::document_symbols(const json& params) const {
    const std::string path = read_document_path(params);
    json symbols = json::array();
    const std::vector<const Workspace::Entry*> entries = workspace_.entries_reading(path);
    if (entries.empty()) {
        return symbols;
    }
    std::vector<std::pair<const Symbol*, const Occurrence*>> defined;
    // One index is enough here: going through all entries would list a shared file's names once
    // for each. The pairs point into that index, so nothing may rebuild it while they are in use.
    for (const Symbol* symbol : entries.front()->index.symbols()) {
        for (const Occurrence& definition : symbol->definitions) {
            if (definition.file == path) {
                defined.emplace_back(symbol, &definition);
            }
        }
    }
    // The symbols come grouped by name; sorting by line, then start, gives the order of the text.
    std::sort(defined.begin(), defined.end(), [](const auto& first, const auto& second) {
        return std::pair(first.second->line, first.second->start) <
               std::pair(second.second->line, second.second->start);
    });
    for (const auto& [symbol, definition] : defined) {
        // The protocol has no symbol kind for labels or macros, so they go out as Constant (14)
        // and Method (6).
        const int kind = symbol->kind == SymbolKind::kMacro       ? kMethodSymbol
                         : symbol->kind == SymbolKind::kProcedure ? kFunctionSymbol
                                                                  : kConstantSymbol;
        // The protocol wants selectionRange to lie inside range, which holds as range spans the
        // whole line and selectionRange just the name on it.
        symbols.push_back(
            {{"name", cp437_to_utf8(symbol->name)},
             {"detail", kind_word(symbol->kind)},
             {"kind", kind},
             {"range", positions_.range(definition->file, definition->line, definition->line_text,
                                        0, definition->line_text.size())},
             {"selectionRange", positions_.range(*definition)}});
    }
    return symbols;
}

json Navigation::rename(const json& params) const {
    // The lookup comes first because it also refuses params that are no object, before find() is
    // used on them.
    const Found found = symbol_at(params);
    if (!found.kind || *found.kind == SymbolKind::kMacro) {
        throw RpcError(ErrorCode::kRequestFailed, "only a label or a procedure can be renamed");
    }
    const auto new_name = params.find("newName");
    if (new_name == params.end() || !new_name->is_string()) {
        throw RpcError(ErrorCode::kInvalidParams, "newName is needed");
    }
    const std::string name = utf8_to_cp437(new_name->get<std::string>());
    if (!is_valid_label_name(name, workspace_.dialect())) {
        throw RpcError(ErrorCode::kRequestFailed,
                       "'" + new_name->get<std::string>() +
                           "' is no label name: a letter, then letters, digits, '.' or '_', "
                           "and no BASIC or structure keyword");
    }
    // Renaming to the present name skips the test, which would otherwise meet the symbol itself.
    // For a new name each contributing entry is asked, since a name free in one program may be
    // taken in another.
    if (name != found.name) {
        for (const Workspace::Entry* entry : found.entries) {
            if (entry->index.label(name) != nullptr) {
                throw RpcError(ErrorCode::kRequestFailed,
                               "'" + name + "' is a label already: the two would clash");
            }
        }
    }
    json changes = json::object();
    // Definitions and uses change together, grouped by file. The first push_back on a new key
    // turns its null into an array.
    for (const auto* list : {&found.definitions, &found.references}) {
        for (const Occurrence& occurrence : *list) {
            changes[uri_of_path(occurrence.file)].push_back(
                {{"range", positions_.range(occurrence)}, {"newText", name}});
        }
    }
    return {{"changes", changes}};
}

json Navigation::hover(const json& params) const {
    const Found found = symbol_at(params);
    if (!found.kind) {
        return nullptr;
    }
    std::string text = "**" + kind_word(*found.kind) + "** `" + cp437_to_utf8(found.name) + "`";
    if (*found.kind != SymbolKind::kMacro) {
        std::set<int> lines;
        bool translated = false;
        for (const Workspace::Entry* entry : found.entries) {
            // An entry without a map is skipped, so one translated entry is enough to give
            // numbers. The flag tells "never translated" apart from "translated, but the label has
            // no line".
            if (!entry->last_map) {
                continue;
            }
            translated = true;
            for (const Occurrence& definition : found.definitions) {
                const std::set<int> these = basic_lines(*entry->last_map, definition);
                lines.insert(these.begin(), these.end());
            }
        }
        if (!translated) {
            text += ": no BASIC line yet, as the source has not translated";
        } else if (lines.empty()) {
            text += ": no BASIC line in the last translation";
        } else {
            text += lines.size() == 1 ? ": BASIC line " : ": BASIC lines ";
            bool first = true;
            for (const int line : lines) {
                text += (first ? "" : ", ") + std::to_string(line);
                first = false;
            }
        }
    }
    return {{"contents", {{"kind", "markdown"}, {"value", text}}}};
}

}  // namespace lsp

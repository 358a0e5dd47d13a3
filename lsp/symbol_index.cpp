/*
 * Builds the table of names for one main source and answers lookups in it. The constructor does
 * all the reading: it works through a queue of files, scans each line by line, and offers a
 * macro-language line to the macro scan before the structured one. File names met on the way wait
 * in pending lists until their file is scanned, then are searched for, and what is found joins the
 * queue. Every name goes through add() into one map. The lookups only read that map and the list
 * of found files, so they work on an empty index too.
 */
#include "lsp/symbol_index.h"

#include <algorithm>
#include <filesystem>

#include "common/file_system_error.h"
#include "common/fold_case.h"
#include "common/include_search.h"
#include "common/path_extension.h"
#include "lsp/file_uri.h"
#include "lsp/text_lines.h"
#include "preprocessor/line_role.h"
#include "translator/keyword_table.h"

namespace lsp {
namespace {

namespace fs = std::filesystem;

// kirn handles no line shorter than this.
constexpr std::size_t kShortestHandledLine = 3;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// A word of a line from a byte on: its start and end, up to a blank.
struct Word {
    std::size_t start = 0;
    std::size_t end = 0;
    // The text must be the one the word was cut from, as only offsets are kept.
    std::string_view of(std::string_view text) const { return text.substr(start, end - start); }
    bool empty() const { return start == end; }
};

// With nothing but blanks left, start and end both reach the text's size, which empty() reports. "
// ab c" from 0 gives 2 and 4.
Word word_from(std::string_view text, std::size_t from) {
    while (from < text.size() && is_blank(text[from])) {
        ++from;
    }
    std::size_t end = from;
    while (end < text.size() && !is_blank(text[end])) {
        ++end;
    }
    return {from, end};
}

// The characters that end a word of a BASIC statement.
bool ends_basic_word(char c) {
    return is_blank(c) || std::string_view(",:;=()\"'+*/<>^&").find(c) != std::string_view::npos;
}

bool is_number(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// A file that cannot be read holds no names.
std::string read_file(const common::FileSystem& files, const std::string& name) {
    try {
        return common::whole_file(files, name);
    } catch (const common::FileSystemError&) {
        // The file still stays in files_, because follow() lists it before it is read.
        return {};
    }
}

// The programs' search, beside the naming file (the naming file for kirn,
// the input for wode): the absolute path of what it finds, or "".
std::string searched_file(const common::FileSystem& files, const std::string& with_extension,
                          const std::string& beside_file, const std::vector<std::string>& folders) {
    const std::optional<std::string> found = common::find_include(
        files, with_extension, {fs::path(beside_file).parent_path().string(), folders});
    return found ? absolute_path(*found) : std::string();
}

}  // namespace

// The size test comes first, so front() is never called on an empty name. "L1" passes; "L", "1A"
// and "A-B" do not.
bool is_valid_label_name(std::string_view name, const common::Dialect& dialect) {
    // One letter would make a label line of two characters, which kirn drops.
    if (name.size() < 2 || !std::isalpha(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    // Without the cast, a byte above 127 could be a negative char, for which std::isalnum is
    // undefined.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
    });
    // ON and GO are tested by name because scan_references() gives both a meaning of their own.
    return plain && !dialect.is_keyword(name) &&
           translator::recognise_keyword(name) == translator::Keyword::kNoKeyword &&
           !common::equals_folded(name, "on") && !common::equals_folded(name, "go");
}

// The file system and the folders are used only while this runs; of the dialect the address is
// kept, but only the scanning reads through it.
SymbolIndex::SymbolIndex(const common::FileSystem& files, const std::string& main, ChainRole kind,
                         const std::vector<std::string>& folders, const common::Dialect& dialect)
    : main_(main), dialect_(&dialect) {
    // The path is entered as it stands and later compared as a string with absolute ones, so it
    // must be absolute already.
    follow(main, kind);
    // Breadth first: each file's includes and libraries after it.
    for (std::size_t next = 0; next < to_read_.size(); ++next) {
        // A copy, because the searches below append to to_read_, which can move its elements. The
        // loop reads the size anew each round and so reaches what they append.
        const auto [file, file_kind] = to_read_[next];
        scan(files, file, file_kind);
        const auto search = [&](std::vector<NamedFile>& pending, std::string_view extension,
                                ChainRole role) {
            for (NamedFile& named : pending) {
                const std::string name(
                    std::string_view(named.name.line_text)
                        .substr(named.name.start, named.name.end - named.name.start));
                named.found = searched_file(files, common::with_default_extension(name, extension),
                                            named.naming, folders);
                // A name that leads to no file is dropped here, so named_file_at() has nothing to
                // return for it.
                if (!named.found.empty()) {
                    // follow() takes its own copy of the path, so it has to run before the entry
                    // is moved away.
                    follow(named.found, role);
                    named_files_.push_back(std::move(named));
                }
            }
            // The entries kept were moved from; clearing also stops the next file's round from
            // searching these names again.
            pending.clear();
        };
        search(pending_includes_, common::kIncludeExtension, ChainRole::kIncludeFile);
        search(pending_libraries_, common::kLibraryExtension, ChainRole::kMacroLibrary);
    }
}

// The check against files_ ends include cycles: two files that name each other are each read once.
// A file reached in two roles keeps the first.
void SymbolIndex::follow(std::string file, ChainRole kind) {
    if (std::find(files_.begin(), files_.end(), file) != files_.end()) {
        return;
    }
    files_.push_back(file);
    to_read_.emplace_back(std::move(file), kind);
}

bool SymbolIndex::reads(const std::string& file) const {
    return std::find(files_.begin(), files_.end(), file) != files_.end();
}

// in_body starts anew for each file, so a definition left open does not reach into the next one.
// Lines inside a macro body are scanned like others, and labels written there are indexed.
void SymbolIndex::scan(const common::FileSystem& files, const std::string& file, ChainRole kind) {
    const TextLines lines(read_file(files, file));
    scanning_ = kind;
    bool in_body = false;
    for (std::size_t n = 0; n < lines.count(); ++n) {
        const std::string_view text = lines.line(n);
        const int line = static_cast<int>(n);
        if (is_macro_language(kind) && scan_macro_line(file, line, text, in_body)) {
            continue;
        }
        scan_structured_line(file, line, text);
    }
}

// Blank and comment lines return true as well, since the structured scan has nothing to find in
// them. False hands the line on to scan_structured_line().
bool SymbolIndex::scan_macro_line(const std::string& file, int line, std::string_view text,
                                  bool& in_body) {
    using Kind = preprocessor::LineRole::Kind;
    const Word first = word_from(text, 0);
    if (first.empty()) {
        return true;
    }
    const std::string_view word = first.of(text);
    // Comment lines are copied, never expanded; ";" ones mean nothing to kirn.
    const common::CommentForms& comments = dialect_->comments;
    if (word.front() == comments.macro_comment || word.front() == comments.apostrophe) {
        return true;
    }
    const preprocessor::LineRole role = preprocessor::role_of_first_word(word);
    // Each occurrence copies the line, as the view ends with the text that scan() holds.
    const auto occurrence = [&](std::size_t start, std::size_t end) {
        return Occurrence{file, line, start, end, std::string(text)};
    };
    switch (role.kind) {
        case Kind::kMacroDefinition: {
            const Word name = word_from(text, first.end);
            if (!name.empty()) {
                add(SymbolKind::kMacro, name.of(text), true, occurrence(name.start, name.end));
            }
            // Set even when the name is missing, so that the matching end word is still taken as a
            // directive.
            in_body = true;
            return true;
        }
        case Kind::kBodyEnd:
            if (!in_body) {
                return false;  // written, as any other word
            }
            in_body = false;
            return true;
        case Kind::kMacroCall:
        case Kind::kSubroutineRequest: {
            // The name is taken as the tail of the first word, so its start is counted back from
            // the end: a word at bytes 4 to 10 with a five-character name gives 5.
            const std::size_t start = first.end - role.name.size();
            if (!role.name.empty()) {
                add(SymbolKind::kMacro, role.name, false, occurrence(start, first.end));
            }
            return true;
        }
        case Kind::kLibrary:
            // wode looks for libraries beside its input, the main source.
            if (const Word name = word_from(text, first.end); !name.empty()) {
                pending_libraries_.push_back({occurrence(name.start, name.end), main_, ""});
            }
            return true;
        case Kind::kIf:
        case Kind::kElse:
        case Kind::kEnd:
            return true;
        case Kind::kWritten:
            break;
    }
    return false;
}

// The first word decides, and the first test that matches ends the line: comment, label,
// procedure, other keyword, include. Only a line that passes them all is searched for references.
void SymbolIndex::scan_structured_line(const std::string& file, int line, std::string_view text) {
    if (text.size() < kShortestHandledLine) {
        return;
    }
    const Word first = word_from(text, 0);
    if (first.empty()) {
        return;
    }
    const std::string_view word = first.of(text);
    // kirn takes a comment line's REM in capitals only.
    if (word.front() == dialect_->comments.apostrophe || word.starts_with("REM")) {
        return;
    }
    const auto occurrence = [&](std::size_t start, std::size_t end) {
        return Occurrence{file, line, start, end, std::string(text)};
    };
    if (word.back() == ':') {
        const std::string_view name = word.substr(0, word.size() - 1);
        // A name made of a macro's argument is only known once expanded.
        if (!name.empty() && name.find('[') == std::string_view::npos) {
            // The colon is left out of the range: "LOOP:" at 0 to 5 is stored as 0 to 4.
            add(SymbolKind::kLabel, name, true, occurrence(first.start, first.end - 1));
        }
        return;
    }
    const translator::Keyword keyword = translator::recognise_keyword(word);
    if (keyword == translator::Keyword::kProc) {
        const Word name = word_from(text, first.end);
        if (!name.empty() && name.of(text).find('[') == std::string_view::npos) {
            add(SymbolKind::kProcedure, name.of(text), true, occurrence(name.start, name.end));
        }
        return;
    }
    if (keyword != translator::Keyword::kNoKeyword) {
        return;
    }
    // A sign standing alone names no file and goes on to the reference scan.
    if (word.size() > 1 && (word.front() == '+' || word.front() == '-')) {
        // In a macro source the include is kirn's, reading wode's output
        // beside the source.
        const std::string& naming = is_macro_language(scanning_) ? main_ : file;
        // The sign is not part of the name: "+DEFS" at 0 to 5 is stored as 1 to 5.
        pending_includes_.push_back({occurrence(first.start + 1, first.end), naming, ""});
        return;
    }
    scan_references(file, line, text, first.start);
}

// Walks the line with expect telling whether the next word may be a label. In "ON K GOTO AA, BB:
// GOTO CC" the first GOTO opens a list that takes AA and BB; the colon closes it, and the second
// GOTO takes CC alone.
void SymbolIndex::scan_references(const std::string& file, int line, std::string_view text,
                                  std::size_t from) {
    enum class Expect { kNothing, kLabel, kOnList };
    Expect expect = Expect::kNothing;
    bool on_statement = false;
    bool after_go = false;
    std::size_t i = from;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t closing = text.find('"', i + 1);
            // A string is skipped whole, so colons and words inside it have no effect; an unclosed
            // one runs to the end of the line.
            i = closing == std::string_view::npos ? text.size() : closing + 1;
            expect = Expect::kNothing;
            continue;
        }
        if (c == dialect_->comments.apostrophe) {
            return;  // the rest is a comment
        }
        if (c == ':') {
            expect = Expect::kNothing;
            on_statement = false;
            ++i;
            continue;
        }
        if (ends_basic_word(c)) {
            // A word other than a label ends a single reference's place.
            if (!is_blank(c) && c != ',' && expect == Expect::kLabel) {
                expect = Expect::kNothing;
            }
            ++i;
            continue;
        }
        // The character at i ends no word, so the word has at least one character and the loop
        // always advances.
        std::size_t end = i;
        while (end < text.size() && !ends_basic_word(text[end])) {
            ++end;
        }
        const std::string_view word = text.substr(i, end - i);
        // Folded for the keyword tests only; a label is stored as written, because its letter case
        // counts.
        const std::string folded = common::fold_case(word);
        if (folded == dialect_->comments.remark) {
            return;
        }
        if (folded == "data") {
            // Items of DATA are never labels: on to the next statement.
            const std::size_t colon = text.find(':', end);
            // Stops on the colon, not after it, so that the colon branch above resets the state
            // for the next statement.
            i = colon == std::string_view::npos ? text.size() : colon;
            continue;
        }
        // Judged by what the word before it set up. In "THEN GOTO XY" GOTO is expected as a label
        // but refused as a keyword, then sets up XY itself. Line numbers such as 100 are no labels
        // either.
        if (expect != Expect::kNothing && !is_number(word) && word.find('[') == std::string::npos &&
            !dialect_->is_keyword(word)) {
            add(SymbolKind::kLabel, word, false, Occurrence{file, line, i, end, std::string(text)});
        }
        if (expect == Expect::kLabel) {
            expect = Expect::kNothing;
        }
        // Read before after_go is overwritten: in "GO TO XY" the flag set at GO makes TO count as
        // a GOTO, while the TO of a FOR finds it unset.
        const bool go = after_go && (folded == "to" || folded == "sub");
        after_go = folded == "go";
        if (folded == "on") {
            on_statement = true;
        } else if (folded == "goto" || folded == "gosub" || go) {
            expect = on_statement ? Expect::kOnList : Expect::kLabel;
        } else if (folded == "restore" || folded == "resume" || folded == "return" ||
                   folded == "then" || folded == "else") {
            // One label only, even inside an ON statement.
            expect = Expect::kLabel;
        }
        i = end;
    }
}

void SymbolIndex::add(SymbolKind kind, std::string_view name, bool definition, Occurrence where) {
    // The prefix keeps a macro and a label of the same name apart: "Swap" becomes "Mswap" as a
    // macro and "LSwap" as a label. Procedures share "L", so a GOSUB met before the definition
    // lands in the same symbol.
    const std::string key =
        kind == SymbolKind::kMacro ? "M" + common::fold_case(name) : "L" + std::string(name);
    Symbol& symbol = symbols_[key];
    // Callers pass no empty name, so an empty one here marks an entry just created.
    if (symbol.name.empty()) {
        symbol.name = std::string(name);
        symbol.kind = kind;
    }
    // A procedure's name is a label too; the definition decides the kind.
    if (definition && kind == SymbolKind::kProcedure) {
        symbol.kind = SymbolKind::kProcedure;
    }
    (definition ? symbol.definitions : symbol.references).push_back(std::move(where));
}

// The end counts as covered, so a cursor right behind a name still finds it: a name at 0 to 4
// answers for bytes 0 to 4. The pointer leads into symbols_ and must not be used once the index is
// destroyed or assigned anew.
const Symbol* SymbolIndex::at(const std::string& file, int line, std::size_t byte) const {
    for (const auto& [key, symbol] : symbols_) {
        for (const auto* list : {&symbol.definitions, &symbol.references}) {
            for (const Occurrence& occurrence : *list) {
                if (occurrence.file == file && occurrence.line == line &&
                    byte >= occurrence.start && byte <= occurrence.end) {
                    return &symbol;
                }
            }
        }
    }
    return nullptr;
}

std::string SymbolIndex::named_file_at(const std::string& file, int line, std::size_t byte) const {
    for (const NamedFile& named : named_files_) {
        const Occurrence& name = named.name;
        // Takes the end as covered too, as at() does.
        if (name.file == file && name.line == line && byte >= name.start && byte <= name.end) {
            return named.found;
        }
    }
    return "";
}

const Symbol* SymbolIndex::label(const std::string& name) const {
    // Macros have keys under "M", so one is never returned here, whatever its name.
    const auto found_symbol = symbols_.find("L" + name);
    return found_symbol == symbols_.end() ? nullptr : &found_symbol->second;
}

std::vector<const Symbol*> SymbolIndex::symbols() const {
    std::vector<const Symbol*> all;
    // The map's order puts labels and procedures before macros, each group sorted by key, not by
    // place in the source.
    for (const auto& [key, symbol] : symbols_) {
        all.push_back(&symbol);
    }
    return all;
}

}  // namespace lsp

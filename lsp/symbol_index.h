#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/dialect.h"
#include "common/file_system.h"
#include "lsp/chain_role.h"

namespace lsp {

// What a name stands for. Labels and procedures share kirn's one name
// space, where letter case counts; macros have wode's own, where it does not.
enum class SymbolKind { kLabel, kProcedure, kMacro };

// A name written in a source: the file by absolute path, the line from 0
// and the bytes of the name in it, with the line's text for columns.
struct Occurrence {
    std::string file;
    int line = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    std::string line_text;
};

struct Symbol {
    SymbolKind kind = SymbolKind::kLabel;
    std::string name;  // as first written
    std::vector<Occurrence> definitions;
    std::vector<Occurrence> references;
};

// The labels, procedures and macros of a main source and of every include
// file and library it reads, found as the programs find those files: read
// line by line with the languages' rules for first words, and the label
// references after GOTO, GOSUB, RESTORE, RESUME, RETURN, THEN and ELSE and
// in ON lists.
class SymbolIndex {
  public:
    SymbolIndex() = default;
    // folders: where include files and libraries are looked for last (-I).
    // The dialect's keywords are never label references.
    SymbolIndex(const common::FileSystem& files, const std::string& main, ChainRole kind,
                const std::vector<std::string>& folders = {},
                const common::Dialect& dialect = common::gw_basic());

    // The main source first, then each file it reads, once.
    const std::vector<std::string>& files() const { return files_; }
    bool reads(const std::string& file) const;

    // The symbol one of whose names covers the byte, or nullptr.
    const Symbol* at(const std::string& file, int line, std::size_t byte) const;
    // The label or procedure of that name (exactly as written), or nullptr.
    const Symbol* label(const std::string& name) const;
    std::vector<const Symbol*> symbols() const;
    // The file an include line or a library line names, when the name
    // covers the byte and the file was found: its absolute path, or "".
    std::string named_file_at(const std::string& file, int line, std::size_t byte) const;

  private:
    void scan(const common::FileSystem& files, const std::string& file, ChainRole kind);
    void scan_structured_line(const std::string& file, int line, std::string_view text);
    // Returns true when the line was a directive of the macro language.
    bool scan_macro_line(const std::string& file, int line, std::string_view text, bool& in_body);
    void scan_references(const std::string& file, int line, std::string_view text,
                         std::size_t from);
    void add(SymbolKind kind, std::string_view name, bool definition, Occurrence where);
    // Adds a file to read, once.
    void follow(std::string file, ChainRole kind);

    std::string main_;
    const common::Dialect* dialect_ = nullptr;  // a pointer, so that an index can be assigned
    ChainRole scanning_ = ChainRole::kStructuredSource;  // the file being read
    std::vector<std::string> files_;
    std::vector<std::pair<std::string, ChainRole>> to_read_;
    // A file named by an include or a library line: where the name stands,
    // and the file it was found as ("" until found).
    struct NamedFile {
        Occurrence name;
        std::string naming;  // the file whose folder is searched first
        std::string found;
    };
    // Searched for once the file that names them is read.
    std::vector<NamedFile> pending_includes_;
    std::vector<NamedFile> pending_libraries_;
    std::vector<NamedFile> named_files_;
    // By name space: "L" and the name, or "M" and the folded macro name.
    std::map<std::string, Symbol> symbols_;
};

// A word a label may be renamed to: kirn reads it as a label and no
// warning comes of it, and no structure keyword or BASIC keyword reads
// the same.
bool is_valid_label_name(std::string_view name, const common::Dialect& dialect);

}  // namespace lsp

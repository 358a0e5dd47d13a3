#pragma once

#include <string_view>

namespace lsp {

// What a file is to the tool chain: a main source that a program starts
// from, or a file that a main source reads.
enum class SourceKind {
    kMacroSource,       // .M: wode, then kirn
    kMacroLibrary,      // .ML: read by wode through "library"
    kStructuredSource,  // .P: kirn
    kIncludeFile,       // .INC: read by kirn through +FILE and -FILE
};

// Decided by the file's extension in any letter case, as the programs
// name their files; a file with another extension by its content: one
// whose lines begin with the macro language's directives is a macro source.
SourceKind source_kind_of(std::string_view path, std::string_view bytes);

constexpr bool is_macro_language(SourceKind kind) {
    return kind == SourceKind::kMacroSource || kind == SourceKind::kMacroLibrary;
}
constexpr bool is_main_source(SourceKind kind) {
    return kind == SourceKind::kMacroSource || kind == SourceKind::kStructuredSource;
}

}  // namespace lsp

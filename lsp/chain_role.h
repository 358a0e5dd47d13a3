#pragma once

#include <string_view>

namespace lsp {

// What a file is to the tool chain: a main source that a program starts
// from, or a file that a main source reads.
enum class ChainRole {
    kMacroSource,       // .M: wode, then kirn
    kMacroLibrary,      // .ML: read by wode through "library"
    kStructuredSource,  // .P: kirn
    kIncludeFile,       // .INC: read by kirn through +FILE and -FILE
};

// Decided by the file's extension in any letter case, as the programs
// name their files; a file with another extension by its content: one
// whose lines begin with the macro language's directives is a macro source.
ChainRole chain_role_of(std::string_view path, std::string_view bytes);

constexpr bool is_macro_language(ChainRole kind) {
    return kind == ChainRole::kMacroSource || kind == ChainRole::kMacroLibrary;
}
constexpr bool is_main_source(ChainRole kind) {
    return kind == ChainRole::kMacroSource || kind == ChainRole::kStructuredSource;
}

}  // namespace lsp

/*
 * Maps a file's extension to its role, and consults the bytes only when the extension is none of
 * those listed.
 */
#include "lsp/chain_role.h"

#include <filesystem>

#include "chain/source_language.h"
#include "common/fold_case.h"

namespace lsp {

ChainRole chain_role_of(std::string_view path, std::string_view bytes) {
    // Only the last suffix counts, dot included: "a.m.bak" gives ".bak" and so is judged by
    // content.
    const std::string extension =
        common::fold_case(std::filesystem::path(path).extension().string());
    if (extension == ".m") {
        return ChainRole::kMacroSource;
    }
    if (extension == ".ml") {
        return ChainRole::kMacroLibrary;
    }
    if (extension == ".p") {
        return ChainRole::kStructuredSource;
    }
    if (extension == ".inc") {
        return ChainRole::kIncludeFile;
    }
    // Content never yields a library or include file; whatever does not read as macro source is
    // structured source.
    return chain::reads_as_macro_source(bytes) ? ChainRole::kMacroSource
                                               : ChainRole::kStructuredSource;
}

}  // namespace lsp

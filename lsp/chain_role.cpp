#include "lsp/chain_role.h"

#include <filesystem>

#include "common/fold_case.h"
#include "lsp/text_lines.h"
#include "preprocessor/line_role.h"

namespace lsp {
namespace {

std::string_view first_word(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    line.remove_prefix(start);
    return line.substr(0, line.find_first_of(" \t"));
}

bool reads_as_macro_source(std::string_view bytes) {
    const TextLines lines(bytes);
    for (std::size_t n = 0; n < lines.count(); ++n) {
        const std::string_view word = first_word(lines.line(n));
        if (word.empty()) {
            continue;
        }
        using Kind = preprocessor::LineRole::Kind;
        const Kind kind = preprocessor::role_of_first_word(word).kind;
        // "$" words, "macro" and "library" mean nothing to kirn.
        if (kind == Kind::kMacroDefinition || kind == Kind::kLibrary || kind == Kind::kMacroCall ||
            kind == Kind::kIf || kind == Kind::kSubroutineRequest) {
            return true;
        }
    }
    return false;
}

}  // namespace

ChainRole chain_role_of(std::string_view path, std::string_view bytes) {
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
    return reads_as_macro_source(bytes) ? ChainRole::kMacroSource : ChainRole::kStructuredSource;
}

}  // namespace lsp

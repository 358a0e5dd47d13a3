/*
 * Goes through a text line by line and answers true at the first line whose opening word has one
 * of five macro-language roles; blank lines are skipped.
 */
#include "chain/source_language.h"

#include <algorithm>

#include "preprocessor/line_role.h"

namespace chain {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnds = "\r\n";
constexpr char kEndOfText = 26;

}  // namespace

bool reads_as_macro_source(std::string_view bytes) {
    // Text from the first kEndOfText on is ignored. Without one, find returns npos and substr
    // keeps everything.
    bytes = bytes.substr(0, bytes.find(kEndOfText));
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of(kLineEnds), bytes.size());
        std::string_view line = bytes.substr(0, end);
        // The last line may lack a line end, hence the limit. CR LF yields an extra empty line,
        // which is skipped below.
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        const std::size_t start = line.find_first_not_of(kBlanks);
        if (start == std::string_view::npos) {
            continue;
        }
        line.remove_prefix(start);
        using Kind = preprocessor::LineRole::Kind;
        const Kind kind =
            preprocessor::role_of_first_word(line.substr(0, line.find_first_of(kBlanks))).kind;
        if (kind == Kind::kMacroDefinition || kind == Kind::kLibrary || kind == Kind::kMacroCall ||
            kind == Kind::kIf || kind == Kind::kSubroutineRequest) {
            return true;
        }
    }
    return false;
}

}  // namespace chain

/*
 * Classifies a line by its first word: whole keywords are tried first, in any letter case, then
 * the two prefixes, and what is left is plain text to write.
 */
#include "preprocessor/line_role.h"

#include "common/fold_case.h"

namespace preprocessor {
namespace {

struct Keyword {
    std::string_view word;  // in lower case
    LineRole::Kind kind;
};

constexpr Keyword kKeywords[] = {
    {"$if", LineRole::Kind::kIf},          {"$else", LineRole::Kind::kElse},
    {"$end", LineRole::Kind::kEnd},        {"macro", LineRole::Kind::kMacroDefinition},
    {"library", LineRole::Kind::kLibrary}, {"endm", LineRole::Kind::kBodyEnd},
};

constexpr std::string_view kSubroutinePrefix = "$$";
constexpr std::string_view kCallPrefix = "$";

}  // namespace

LineRole role_of_first_word(std::string_view word) {
    // Keywords must come before the prefixes, or "$if" would be a call of a macro "if". The whole
    // word has to match, so "$iffy" is still a call.
    for (const Keyword& keyword : kKeywords) {
        if (common::equals_folded(word, keyword.word)) {
            return {keyword.kind, {}};
        }
    }
    // Tested before the single "$", which would also match "$$sub" and give the name "$sub".
    if (word.starts_with(kSubroutinePrefix)) {
        return {LineRole::Kind::kSubroutineRequest, word.substr(kSubroutinePrefix.size())};
    }
    if (word.starts_with(kCallPrefix)) {
        return {LineRole::Kind::kMacroCall, word.substr(kCallPrefix.size())};
    }
    return {LineRole::Kind::kWritten, {}};
}

}  // namespace preprocessor

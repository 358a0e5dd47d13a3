/*
 * Builds the wording of messages about keywords, labels and blocks, each in a fresh string
 * returned to the caller. A word passed in as text appears as given, while a Keyword is spelt from
 * the keyword table.
 */
#include "translator/guidance_texts.h"

namespace translator::guidance_texts {

std::string keyword_typo(std::string_view word, Keyword meant) {
    std::string text = "'";
    text += word;
    text += "' is no structure keyword, so the line is left as BASIC: did you mean '";
    text += keyword_word(meant);
    text += "'?";
    return text;
}

std::string label_meant(std::string_view defined) {
    std::string text = "did you mean '";
    text += defined;
    text += "'? It is defined here";
    return text;
}

std::string quoted(std::string_view word) {
    std::string text = "'";
    text += word;
    text += '\'';
    return text;
}

std::string wrong_innermost_block(Keyword statement, Keyword needed, Keyword innermost) {
    const std::string word = quoted(keyword_word(statement));
    const std::string block = quoted(keyword_word(innermost));
    // Relies on the keyword order, where the closers start at kEndp; case, else and break come
    // before it and take the other text, the one that uses needed. The innermost keyword must be
    // an opener, as closer_of indexes a table without a check: endw inside repeat reads "'endw'
    // does not close the innermost open block, 'repeat': 'until' does".
    if (statement >= Keyword::kEndp) {
        return word + " does not close the innermost open block, " + block + ": " +
               quoted(keyword_word(closer_of(innermost))) + " does";
    }
    return word + " needs " + quoted(keyword_word(needed)) + " as the innermost open block, not " +
           block;
}

std::string innermost_block_opens(Keyword innermost) {
    return "the " + quoted(keyword_word(innermost)) + " opens here";
}

std::string unexpanded_macro(std::string_view first_word) {
    std::string text = "'";
    text += first_word;
    text += "' is left as BASIC: kirn expands no macros, wode does (mkbas runs it on a .M source)";
    return text;
}

}  // namespace translator::guidance_texts

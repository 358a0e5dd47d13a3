/*
 * Finds table rows by id at run time and fills the numbered places in their texts with a message's
 * words.
 */
#include "common/diagnostic_table.h"

namespace common {

std::optional<DiagnosticId> DiagnosticId::named(std::string_view id) {
    for (std::size_t row = 0; row < kDiagnosticTable.size(); ++row) {
        if (kDiagnosticTable[row].id == id) {
            return at_row(row);
        }
    }
    return std::nullopt;
}

std::string fill_text(std::string_view text, const std::vector<MessageWord>& words) {
    std::string filled;
    filled.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // Without an opening or closing brace the loop ends, and the rest, a lone '{' included, is
        // copied as it stands.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        filled += text.substr(at, open - at);
        std::size_t number = 0;
        for (const char digit : text.substr(open + 1, close - open - 1)) {
            number = number * 10 + static_cast<std::size_t>(digit - '0');
        }
        // Numbers start at 1, so {2} takes words[1]; with only one word given, {2} leaves nothing.
        if (number >= 1 && number <= words.size()) {
            filled += words[number - 1].text();
        }
        // Continues in the template after the brace, so braces inside an inserted word are not
        // filled.
        at = close + 1;
    }
    filled += text.substr(at);
    return filled;
}

std::string message_text(const Message& message) {
    return fill_text(message.id.row().text, message.words);
}

std::string console_text(const Message& message) {
    return fill_text(message.id.row().console, message.words);
}

}  // namespace common

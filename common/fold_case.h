#pragma once

#include <string>
#include <string_view>

namespace common {

// Lower-cases the letters A to Z and nothing else (no locale, no accents).
std::string fold_case(std::string_view text);

constexpr char fold_char(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// True when text, folded, equals lower (which is already in lower case).
inline bool equals_folded(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (fold_char(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace common

#pragma once

#include <string>
#include <string_view>

namespace common {

// Lower-cases the letters A to Z and nothing else (no locale, no accents).
std::string fold_case(std::string_view text);

inline char fold_char(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace common

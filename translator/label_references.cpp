#include "translator/label_references.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/decimal.h"
#include "common/fold_case.h"

namespace translator {
namespace {

constexpr std::string_view kReferenceKeywords = "restore.resume.return.goto.gosub";
constexpr std::size_t kShortestKeyword = 4;
// Pass two hands over no longer word.
constexpr std::size_t kLongestKeyword = 7;

// Four characters in a row, packed into one number, hashed to 16 bits.
constexpr std::uint32_t quad_hash(std::uint32_t quad) {
    return (quad * 0x9E3779B1u) >> 16;
}

// One bit for the hash of every four characters in a row of the keyword text.
constexpr std::array<std::uint64_t, 1024> make_quad_filter() {
    std::array<std::uint64_t, 1024> bits{};
    for (std::size_t i = 0; i + 4 <= kReferenceKeywords.size(); ++i) {
        std::uint32_t quad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            quad = (quad << 8) | static_cast<unsigned char>(kReferenceKeywords[i + k]);
        }
        const std::uint32_t hash = quad_hash(quad);
        bits[hash >> 6] |= std::uint64_t{1} << (hash & 63);
    }
    return bits;
}

constexpr std::array<std::uint64_t, 1024> kQuadFilter = make_quad_filter();

// Each character folded when it occurs in the keyword text, else 0.
constexpr std::array<unsigned char, 256> make_keyword_characters() {
    std::array<unsigned char, 256> characters{};
    for (int c = 0; c < 256; ++c) {
        const char folded = common::fold_char(static_cast<char>(c));
        if (kReferenceKeywords.find(folded) != std::string_view::npos) {
            characters[static_cast<std::size_t>(c)] = static_cast<unsigned char>(folded);
        }
    }
    return characters;
}

constexpr std::array<unsigned char, 256> kKeywordCharacters = make_keyword_characters();

}  // namespace

namespace {

// The exact test on a stretch: every run of four or more characters of the
// keyword text has its four-character windows hashed.
bool stretch_may_hold_reference(std::string_view stretch) {
    std::uint32_t quad = 0;
    int run = 0;
    for (char c : stretch) {
        const unsigned char folded = kKeywordCharacters[static_cast<unsigned char>(c)];
        if (folded == 0) {
            run = 0;
            continue;
        }
        quad = (quad << 8) | folded;
        if (++run >= 4) {
            const std::uint32_t hash = quad_hash(quad);
            if ((kQuadFilter[hash >> 6] >> (hash & 63)) & 1) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Most lines hold no four keyword characters in a row at all. A chunk's
// characters become one bit each, without a branch per character, and only
// a chunk with such a run (counting the three characters before it) gets
// the exact test.
bool LabelReferences::may_hold_reference(std::string_view line) {
    constexpr std::size_t kChunk = 32;
    std::uint64_t previous = 0;  // bits of the three characters before the chunk
    for (std::size_t base = 0; base < line.size(); base += kChunk) {
        const std::size_t count = std::min(kChunk, line.size() - base);
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[base + i]);
            bits |= std::uint64_t{kKeywordCharacters[c] != 0} << i;
        }
        const std::uint64_t window = (bits << 3) | previous;
        if ((window & (window >> 1) & (window >> 2) & (window >> 3)) != 0) {
            const std::size_t from = base >= 3 ? base - 3 : 0;
            if (stretch_may_hold_reference(line.substr(from, base + count - from))) {
                return true;
            }
        }
        previous = (window >> count) & 7;
    }
    return false;
}

LabelReferences::LabelReferences(WordScanner& scanner, const LabelTable& labels, ErrorCount& errors,
                                 common::Console& console)
    : scanner_(scanner), labels_(labels), errors_(errors), console_(console) {}

void LabelReferences::examine() {
    const std::string_view word = scanner_.word();
    if (common::equals_folded(word, "on")) {
        on_flag_ = true;
        return;
    }
    if (word.size() < kShortestKeyword || word.size() > kLongestKeyword || scanner_.colon()) {
        return;
    }
    std::array<char, kLongestKeyword> folded{};
    std::transform(word.begin(), word.end(), folded.begin(), common::fold_char);
    if (kReferenceKeywords.find(std::string_view(folded.data(), word.size())) ==
        std::string_view::npos) {
        return;
    }
    scanner_.scan();
    const std::string_view reference = scanner_.word();
    if (common::equals_folded(reference, "else")) {
        return;
    }
    if (on_flag_) {
        if (!reference.empty() && reference.front() == '0') {
            return;  // ON ERROR GOTO 0 stays as it is
        }
        resolve_on_list();
        return;
    }
    resolve(Mode::kSingle);
}

// An ON list runs to the end of the line, whatever its words are.
void LabelReferences::resolve_on_list() {
    const auto length = [this] { return static_cast<int>(scanner_.line().size()); };
    while (scanner_.word_start() <= length()) {
        if (!scanner_.word().empty()) {
            resolve(Mode::kOnList);
        }
        scanner_.scan();
    }
}

// Found: the name gives way to one blank and the line number. A single
// reference also loses the character before it and gains a blank after the
// number unless a blank or colon follows already.
void LabelReferences::resolve(Mode mode) {
    const std::string_view reference = scanner_.word();
    if (reference.empty()) {
        return;
    }
    const std::optional<int> line_number = labels_.find(reference);
    if (!line_number) {
        errors_.raise();
        std::string message = "MISSING LABEL (";
        message += reference;
        message += ')';
        console_.print_line(message);
        return;
    }
    const std::string_view rest = scanner_.rest();
    const int kept = scanner_.word_start() - (mode == Mode::kSingle ? 2 : 1);
    rebuilt_.assign(scanner_.line(), 0, static_cast<std::size_t>(std::max(kept, 0)));
    rebuilt_ += ' ';
    common::append_decimal(rebuilt_, *line_number);
    const int last_digit = static_cast<int>(rebuilt_.size());
    if (mode == Mode::kSingle && (rest.empty() || (rest.front() != ' ' && rest.front() != ':'))) {
        rebuilt_ += ' ';
    }
    rebuilt_ += rest;
    scanner_.set_line(rebuilt_);
    scanner_.set_position(last_digit);
}

}  // namespace translator

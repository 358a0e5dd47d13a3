#include "translator/line_preparation.h"

#include <algorithm>

#include "common/fold_case.h"
#include "translator/byte_mask.h"
#include "translator/comment_removal.h"
#include "translator/statement_text.h"

namespace translator {
namespace {

// Tabs and line feeds count as the blanks they become.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

struct TabOrLineFeed {
    static bool takes(unsigned char c) { return c == '\t' || c == '\n'; }
#if defined(__SSE2__)
    static __m128i takes16(__m128i bytes) {
        return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    }
#endif
};

// Few lines hold a tab or a line feed; the others need no replacing.
bool holds_tab_or_line_feed(std::string_view text) {
    constexpr std::size_t kChunk = 32;
    for (std::size_t base = 0; base < text.size(); base += kChunk) {
        const std::size_t count = std::min(kChunk, text.size() - base);
        if (byte_mask<TabOrLineFeed>(text.data() + base, count) != 0) {
            return true;
        }
    }
    return false;
}

// Where the items of a DATA statement starting at the offset begin (after
// blanks or tabs and the word DATA in any case, not followed by a letter),
// or npos for another statement.
std::size_t data_items_at(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    constexpr std::string_view kData = "data";
    if (text.size() - at < kData.size() ||
        !common::equals_folded(text.substr(at, kData.size()), kData)) {
        return std::string_view::npos;
    }
    const std::size_t items = at + kData.size();
    const char next = items < text.size() ? common::fold_char(text[items]) : ' ';
    return next >= 'a' && next <= 'z' ? std::string_view::npos : items;
}

// Only lines with a tab get here: does one change a string or an unquoted
// DATA item, before the comment that ends the statements? READ skips the
// blanks and tabs around an item alike, so only a tab with item text on
// both sides changes the item.
TabChange tab_change_in(std::string_view text, const common::CommentForms& comments) {
    const std::size_t comment = comment_start(text, comments);
    const std::string_view statements =
        comment == std::string_view::npos ? text : text.substr(0, comment);
    bool in_string = false;
    std::size_t items = data_items_at(statements, 0);
    bool item_begun = false;   // the DATA item holds text before this point
    bool tab_in_item = false;  // a tab after that text, before more of it
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const char c = statements[i];
        const bool in_data = items != std::string_view::npos && i >= items;
        if (in_string) {
            if (c == '\t') {
                return TabChange::kString;
            }
            in_string = c != '"';
        } else if (c == ':') {
            items = data_items_at(statements, i + 1);
            item_begun = tab_in_item = false;
        } else if (!in_data) {
            in_string = c == '"';
        } else if (c == ',') {
            item_begun = tab_in_item = false;
        } else if (c == '\t' || c == ' ') {
            tab_in_item = tab_in_item || (c == '\t' && item_begun);
        } else if (tab_in_item) {
            return TabChange::kDataItem;
        } else {
            item_begun = true;
            in_string = c == '"';
        }
    }
    return TabChange::kNothing;
}

// A whole comment line as kirn has always told it: the apostrophe first,
// or the remark word in capitals, whatever follows it ("REMARK" too).
bool is_comment_line(std::string_view trimmed, const common::CommentForms& comments) {
    if (trimmed.front() == comments.apostrophe) {
        return true;
    }
    const std::string_view remark = comments.remark;
    return trimmed.size() >= remark.size() &&
           std::equal(remark.begin(), remark.end(), trimmed.begin(),
                      [](char lower, char c) { return c == lower - 'a' + 'A'; });
}

}  // namespace

common::Message tab_change_warning(TabChange change) {
    return change == TabChange::kDataItem ? common::Message("tab-change.data-item")
                                          : common::Message("tab-change");
}

PreparedLine prepare_line(std::string_view raw, const common::CommentForms& comments) {
    PreparedLine prepared;
    prepare_line(raw, prepared, comments);
    return prepared;
}

void prepare_line(std::string_view raw, PreparedLine& prepared,
                  const common::CommentForms& comments, MarkedComments marked) {
    prepared.text.clear();
    prepared.join = false;
    prepared.tab_change = TabChange::kNothing;
    std::size_t first = 0;
    while (first < raw.size() && is_blank(raw[first])) {
        ++first;
    }
    if (first == raw.size()) {
        return;
    }
    std::size_t last = raw.size() - 1;
    while (is_blank(raw[last])) {
        --last;
    }
    // Neither the first character nor "REM" is a tab or a line feed, so a
    // comment line shows before anything is replaced.
    const std::string_view trimmed = raw.substr(first, last - first + 1);
    if (is_comment_line(trimmed, comments) &&
        (marked == MarkedComments::kDropped || !is_kept_comment(trimmed, 0, comments))) {
        return;
    }
    std::string& text = prepared.text;
    text.assign(trimmed);
    if (holds_tab_or_line_feed(trimmed)) {
        // The join mark is no item text: a tab before it ends the item.
        prepared.tab_change = tab_change_in(
            trimmed.back() == '|' ? trimmed.substr(0, trimmed.size() - 1) : trimmed, comments);
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
    }
    if (text.back() == '|') {
        prepared.join = true;
        text.pop_back();
    }
}

}  // namespace translator

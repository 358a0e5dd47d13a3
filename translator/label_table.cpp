#include "translator/label_table.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace translator {
namespace {

// One pass of the diminishing-gap sort over 1-based positions, through a
// "not in order" test and an exchange.
template <typename NotInOrder, typename Exchange>
void sift_down_gap(std::size_t i, std::size_t gap, NotInOrder not_in_order, Exchange exchange) {
    std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i);
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i + gap);
    const auto step = static_cast<std::ptrdiff_t>(gap);
    while (j > 0 && not_in_order(j, k)) {
        exchange(j, k);
        k = j;
        j -= step;
        if (j < 0) {
            j = 0;
        }
    }
}

// The first eight bytes of a name, high byte first, padded with zeros: keys
// compare like the names wherever they differ.
std::uint64_t name_prefix(std::string_view name) {
    const std::size_t count = std::min<std::size_t>(name.size(), 8);
    if (count == 0) {
        return 0;
    }
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < count; ++i) {
        prefix = (prefix << 8) | static_cast<unsigned char>(name[i]);
    }
    return prefix << (8 * (8 - count));
}

}  // namespace

void LabelTable::add(std::string_view name, int line_number) {
    entries_.push_back(
        {name_prefix(name), static_cast<std::uint32_t>(entries_.size()), line_number});
    names_ += name;
    name_ends_.push_back(static_cast<std::uint32_t>(names_.size()));
    if (keep_targets_) {
        targets_.push_back(line_number);
    }
}

void LabelTable::sort() {
    // Where every name differs, any sort gives the one order there is, and
    // a fast one is taken; only equal names need the translator's own steps,
    // since which of them a lookup finds depends on its exchanges. Those
    // start again from the order of definition.
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& first, const Entry& second) { return before(first, second); });
    const auto same_name = [this](const Entry& first, const Entry& second) {
        return first.prefix == second.prefix && name_of(first) == name_of(second);
    };
    if (std::adjacent_find(entries_.begin(), entries_.end(), same_name) != entries_.end()) {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& first, const Entry& second) {
            return first.defined < second.defined;
        });
        sort_with_own_steps();
    }
    // The target list is only searched for membership: its order among
    // equal numbers cannot show.
    std::sort(targets_.begin(), targets_.end());
}

bool LabelTable::before(const Entry& first, const Entry& second) const {
    if (first.prefix != second.prefix) {
        return first.prefix < second.prefix;
    }
    return name_of(first) < name_of(second);
}

// The diminishing-gap insertion sort (gaps n/2, n/4, ..., 1) that also
// exchanges equal names, step for step.
void LabelTable::sort_with_own_steps() {
    const std::size_t n = entries_.size();
    auto at = [](std::ptrdiff_t position) { return static_cast<std::size_t>(position - 1); };
    auto not_in_order = [&](std::ptrdiff_t j, std::ptrdiff_t k) {
        return !before(entries_[at(j)], entries_[at(k)]);
    };
    auto exchange = [&](std::ptrdiff_t j, std::ptrdiff_t k) {
        std::swap(entries_[at(j)], entries_[at(k)]);
    };
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        for (std::size_t i = 1; i + gap <= n; ++i) {
            sift_down_gap(i, gap, not_in_order, exchange);
        }
    }
}

std::optional<int> LabelTable::find(std::string_view name) const {
    // The prefixes decide every step where they differ, exactly as the names
    // would; only equal prefixes need the names themselves.
    const std::uint64_t wanted = name_prefix(name);
    std::size_t low = 0;
    std::size_t high = entries_.size() + 1;
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        const Entry& entry = entries_[mid - 1];
        bool less = entry.prefix < wanted;
        if (entry.prefix == wanted) {
            const std::string_view candidate = name_of(entry);
            if (candidate == name) {
                return entry.line_number;
            }
            less = candidate < name;
        }
        (less ? low : high) = mid;
    }
    return std::nullopt;
}

bool LabelTable::is_target(int line_number) const {
    if (targets_.empty() || line_number < targets_.front() || line_number > targets_.back()) {
        return false;
    }
    std::size_t low = 0;
    std::size_t high = targets_.size() + 1;
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        const int candidate = targets_[mid - 1];
        if (candidate == line_number) {
            return true;
        }
        if (candidate < line_number) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return false;
}

std::string LabelTable::dump() const {
    std::string text;
    for (const Entry& entry : entries_) {
        if (!text.empty()) {
            text += ' ';
        }
        text += name_of(entry);
        text += '=';
        text += std::to_string(entry.line_number);
    }
    return text;
}

}  // namespace translator

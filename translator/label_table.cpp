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

// Generated names share their first bytes ("@1", "@12"), long ones may
// share the first eight: the hash mixes the prefix, the last eight bytes
// and the length.
std::uint64_t name_hash(std::string_view name, std::uint64_t prefix) {
    std::uint64_t suffix = 0;
    if (name.size() > 8) {
        for (const char c : name.substr(name.size() - 8)) {
            suffix = (suffix << 8) | static_cast<unsigned char>(c);
        }
    }
    const std::uint64_t mixed = (prefix ^ (suffix * 0x9E3779B97F4A7C15u)) + name.size();
    return (mixed ^ (mixed >> 29)) * 0xBF58476D1CE4E5B9u;
}

}  // namespace

void LabelTable::add(std::string_view name, int line_number) {
    index_.clear();  // a name added after the sort is found by the search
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
    has_duplicates_ =
        std::adjacent_find(entries_.begin(), entries_.end(), same_name) != entries_.end();
    if (has_duplicates_) {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& first, const Entry& second) {
            return first.defined < second.defined;
        });
        sort_with_own_steps();
    }
    build_index();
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
    const std::uint64_t prefix = name_prefix(name);
    if (index_.empty()) {
        const std::optional<std::size_t> position = search(name, prefix);
        return position ? std::optional<int>(entries_[*position].line_number) : std::nullopt;
    }
    const std::uint32_t position = index_[slot_of(name, prefix)];
    if (position == kEmptySlot) {
        return std::nullopt;
    }
    return entries_[position].line_number;
}

std::optional<std::size_t> LabelTable::search(std::string_view name, std::uint64_t prefix) const {
    // The prefixes decide every step where they differ, exactly as the names
    // would; only equal prefixes need the names themselves.
    std::size_t low = 0;
    std::size_t high = entries_.size() + 1;
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        const Entry& entry = entries_[mid - 1];
        bool less = entry.prefix < prefix;
        if (entry.prefix == prefix) {
            const std::string_view candidate = name_of(entry);
            if (candidate == name) {
                return mid - 1;
            }
            less = candidate < name;
        }
        (less ? low : high) = mid;
    }
    return std::nullopt;
}

// Open addressing at most half full: the slot holding the name, or the
// empty slot where it would go.
std::size_t LabelTable::slot_of(std::string_view name, std::uint64_t prefix) const {
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = name_hash(name, prefix) >> 32 & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t position = index_[slot];
        if (position == kEmptySlot ||
            (entries_[position].prefix == prefix && name_of(entries_[position]) == name)) {
            return slot;
        }
    }
}

void LabelTable::build_index() {
    std::size_t size = 16;
    while (size < 2 * entries_.size()) {
        size *= 2;
    }
    index_.assign(size, kEmptySlot);
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        const Entry& entry = entries_[position];
        const std::string_view name = name_of(entry);
        std::uint32_t& slot = index_[slot_of(name, entry.prefix)];
        if (slot == kEmptySlot) {
            slot = static_cast<std::uint32_t>(position);
        } else if (has_duplicates_) {
            // Which of equal names the search meets first depends on its steps.
            slot = static_cast<std::uint32_t>(*search(name, entry.prefix));
        }
    }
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

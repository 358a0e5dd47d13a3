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
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < name.size()) {
            prefix |= static_cast<unsigned char>(name[i]);
        }
    }
    return prefix;
}

}  // namespace

void LabelTable::add(std::string name, int line_number) {
    names_.push_back(std::move(name));
    numbers_.push_back(line_number);
    if (keep_targets_) {
        targets_.push_back(line_number);
    }
}

void LabelTable::sort() {
    // The entries are sorted through keys holding each name's first eight
    // bytes, so that most comparisons are one integer comparison; equal keys
    // fall back to the names.
    const std::size_t n = names_.size();
    std::vector<Key> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = {name_prefix(names_[i]), static_cast<std::uint32_t>(i)};
    }
    // Where every name differs, any sort gives the one order there is, and
    // a fast one is taken; only equal names need the translator's own steps,
    // since which of them a lookup finds depends on its exchanges.
    std::vector<Key> by_name = keys;
    std::sort(by_name.begin(), by_name.end(),
              [this](const Key& first, const Key& second) { return key_before(first, second); });
    const auto same_name = [this](const Key& first, const Key& second) {
        return first.prefix == second.prefix && names_[first.entry] == names_[second.entry];
    };
    if (std::adjacent_find(by_name.begin(), by_name.end(), same_name) == by_name.end()) {
        keys = std::move(by_name);
    } else {
        sort_with_own_steps(keys);
    }
    // The target list is only searched for membership: its order among
    // equal numbers cannot show.
    std::sort(targets_.begin(), targets_.end());
    std::vector<std::string> sorted_names(n);
    std::vector<int> sorted_numbers(n);
    for (std::size_t i = 0; i < n; ++i) {
        sorted_names[i] = std::move(names_[keys[i].entry]);
        sorted_numbers[i] = numbers_[keys[i].entry];
    }
    names_ = std::move(sorted_names);
    numbers_ = std::move(sorted_numbers);
    prefixes_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        prefixes_[i] = keys[i].prefix;
    }
}

bool LabelTable::key_before(const Key& first, const Key& second) const {
    if (first.prefix != second.prefix) {
        return first.prefix < second.prefix;
    }
    return names_[first.entry] < names_[second.entry];
}

// The diminishing-gap insertion sort (gaps n/2, n/4, ..., 1) that also
// exchanges equal names, step for step.
void LabelTable::sort_with_own_steps(std::vector<Key>& keys) const {
    const std::size_t n = keys.size();
    auto at = [](std::ptrdiff_t position) { return static_cast<std::size_t>(position - 1); };
    auto not_in_order = [&](std::ptrdiff_t j, std::ptrdiff_t k) {
        return !key_before(keys[at(j)], keys[at(k)]);
    };
    auto exchange = [&](std::ptrdiff_t j, std::ptrdiff_t k) {
        std::swap(keys[at(j)], keys[at(k)]);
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
    std::size_t high = names_.size() + 1;
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        const std::uint64_t prefix = prefixes_[mid - 1];
        if (prefix == wanted && names_[mid - 1] == name) {
            return numbers_[mid - 1];
        }
        const bool less =
            prefix != wanted ? prefix < wanted : std::string_view(names_[mid - 1]) < name;
        if (less) {
            low = mid;
        } else {
            high = mid;
        }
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
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += names_[i] + "=" + std::to_string(numbers_[i]);
    }
    return text;
}

}  // namespace translator

// LabelTable sorts and searches through 8-byte name prefixes; this checks it
// against the rules carried out literally on whole names, over random tables
// whose names collide in their prefixes as often as possible.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "translator/label_table.h"

namespace translator {
namespace {

struct Entry {
    std::string name;
    int line;
};
using Entries = std::vector<Entry>;

// Byte by byte as unsigned codes; a name that begins the other comes first.
int compare_names(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// The sort and the search step by step over positions 1 to n, with no
// shortcut, so that which of several equal names is found follows the rules.
class PlainTable {
  public:
    explicit PlainTable(Entries entries) : entries_(std::move(entries)) { sort(); }

    std::optional<int> find(std::string_view name) const {
        std::size_t low = 0;
        std::size_t high = entries_.size() + 1;
        while (high - low > 1) {
            const std::size_t mid = (low + high) / 2;
            const int order = compare_names(entries_[mid - 1].name, name);
            if (order == 0) {
                return entries_[mid - 1].line;
            }
            if (order < 0) {
                low = mid;
            } else {
                high = mid;
            }
        }
        return std::nullopt;
    }

    std::string dump() const {
        std::string text;
        for (const Entry& entry : entries_) {
            if (!text.empty()) {
                text += ' ';
            }
            text += entry.name + "=" + std::to_string(entry.line);
        }
        return text;
    }

  private:
    void sort() {
        const long n = static_cast<long>(entries_.size());
        long gap = n;
        while (gap > 0) {
            gap /= 2;
            if (gap == 0) {
                break;
            }
            for (long i = 1; i <= n - gap; ++i) {
                long j = i;
                long k = i + gap;
                while (j > 0 && compare_names(at(j).name, at(k).name) >= 0) {
                    std::swap(at(j), at(k));
                    k = j;
                    j -= gap;
                    if (j < 0) {
                        j = 0;
                    }
                }
            }
        }
    }

    Entry& at(long position) { return entries_[static_cast<std::size_t>(position - 1)]; }

    Entries entries_;
};

// Names built from stems that share their first eight bytes or more, or fall
// one byte short of eight, with a few tail bytes that sit on either side of
// the prefix padding (NUL, 0x01) and of the signed/unsigned divide.
class NameMaker {
  public:
    explicit NameMaker(std::mt19937& random) : random_(random) {}

    std::string make() {
        if (below(4) == 0) {
            return "@" + std::to_string(1 + below(150));
        }
        static const std::array<std::string_view, 11> stems = {"",
                                                               "@1",
                                                               "LOOPTOP",
                                                               "LOOPTOP1",
                                                               "LOOPTOPX",
                                                               "abcdefgh",
                                                               "abcdefghijklmnop",
                                                               "\x80\xff\x80\xff\x80\xff\x80",
                                                               "\xff\xff\xff\xff\xff\xff\xff\xff",
                                                               "a\x7f\x80",
                                                               "Loop"};
        std::string name(stems[below(stems.size())]);
        for (std::size_t tail = below(4); tail > 0; --tail) {
            name += tail_byte();
        }
        return name;
    }

    // A name next to a given one: one byte shorter or longer, its last byte
    // moved by one, or cut to its first eight bytes.
    std::string near(std::string name) {
        switch (below(4)) {
            case 0:
                if (!name.empty()) {
                    name.pop_back();
                }
                break;
            case 1:
                name += tail_byte();
                break;
            case 2:
                if (!name.empty()) {
                    name.back() = static_cast<char>(name.back() + (below(2) == 0 ? 1 : -1));
                }
                break;
            default:
                name.resize(std::min<std::size_t>(name.size(), 8));
                break;
        }
        return name;
    }

    std::size_t below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }

  private:
    char tail_byte() {
        static constexpr std::array<char, 10> tails = {'\0', '\x01', '1',    '@',    'A',
                                                       'a',  '\x7f', '\x80', '\xfe', '\xff'};
        return tails[below(tails.size())];
    }

    std::mt19937& random_;
};

std::string describe(const Entries& entries) {
    std::string text;
    for (const Entry& entry : entries) {
        text += " \"";
        for (const char c : entry.name) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte > 0x20 && byte < 0x7f && c != '"' && c != '\\') {
                text += c;
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                text += hex;
            }
        }
        text += "\"=" + std::to_string(entry.line);
    }
    return text;
}

// What LabelTable does differently from the rules on this table, or empty.
std::string disagreement(const Entries& entries, const std::vector<std::string>& extra_probes) {
    const PlainTable plain(entries);
    for (const Numbering numbering : {Numbering::kEveryLine, Numbering::kTargetsOnly}) {
        const bool keep_targets = numbering == Numbering::kTargetsOnly;
        LabelTable table(numbering);
        for (const Entry& entry : entries) {
            table.add(entry.name, entry.line);
        }
        table.sort();
        if (table.dump() != plain.dump()) {
            return "sorted order differs" + std::string(keep_targets ? " keeping targets" : "");
        }
        std::vector<std::string> probes = extra_probes;
        for (const Entry& entry : entries) {
            probes.push_back(entry.name);
        }
        for (const std::string& name : probes) {
            if (table.find(name) != plain.find(name)) {
                return "find differs for" + describe({{name, 0}});
            }
        }
        if (!keep_targets) {
            continue;
        }
        int highest = 0;
        for (const Entry& entry : entries) {
            highest = std::max(highest, entry.line);
        }
        for (int line = 0; line <= highest + 1; ++line) {
            const bool added = std::any_of(entries.begin(), entries.end(),
                                           [&](const Entry& entry) { return entry.line == line; });
            if (table.is_target(line) != added) {
                return "is_target differs for " + std::to_string(line);
            }
        }
    }
    return {};
}

// Drops entries one at a time while the disagreement stays, for a failure
// message small enough to reason about.
Entries smallest_failing(Entries entries, const std::vector<std::string>& extra_probes) {
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t i = entries.size(); i-- > 0;) {
            Entries fewer = entries;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            if (!disagreement(fewer, extra_probes).empty()) {
                entries = std::move(fewer);
                dropped = true;
            }
        }
    }
    return entries;
}

TEST(LabelTableOracle, SortFindAndTargetsAgreeWithThePlainRulesOnRandomTables) {
    std::mt19937 random(20240611);
    NameMaker names(random);
    for (int round = 0; round < 4000; ++round) {
        // Mostly small tables, where the gap sequence is short and every
        // exchange shows; some at and past the 500 entries of a real table.
        const std::size_t size = round % 100 == 0  ? 300 + names.below(300)
                                 : round % 10 == 0 ? names.below(80)
                                                   : names.below(14);
        // Lines either grow as pass one adds them (with repeats) or fall in
        // any order, so that the target list needs sorting too.
        const bool in_pass_one_order = names.below(2) == 0;
        Entries entries;
        int line = 1;
        for (std::size_t i = 0; i < size; ++i) {
            std::string name = !entries.empty() && names.below(4) == 0
                                   ? entries[names.below(entries.size())].name
                                   : names.make();
            line = in_pass_one_order ? line + static_cast<int>(names.below(3))
                                     : 1 + static_cast<int>(names.below(size + 5));
            entries.push_back({std::move(name), line});
        }
        std::vector<std::string> absent;
        for (int i = 0; i < 8; ++i) {
            absent.push_back(entries.empty() || i % 2 == 0
                                 ? names.make()
                                 : names.near(entries[names.below(entries.size())].name));
        }
        const std::string found = disagreement(entries, absent);
        if (!found.empty()) {
            const Entries smallest = smallest_failing(entries, absent);
            FAIL() << "round " << round << ": " << disagreement(smallest, absent)
                   << "\nsmallest table:" << describe(smallest);
        }
    }
}

}  // namespace
}  // namespace translator

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translator/numbering.h"

namespace translator {

// Every label of the program with the line it stands for: line labels,
// procedure names and generated labels ("@" and a number) in one name
// space. Filled in pass one in order of definition, sorted once for pass two.
// The sort and the search are the translator's own on purpose: which of two
// entries of the same name a lookup finds depends on exactly these steps.
class LabelTable {
  public:
    // Under target-only numbering every line number is also kept in the
    // target list.
    explicit LabelTable(Numbering numbering = Numbering::kEveryLine)
        : keep_targets_(numbering == Numbering::kTargetsOnly) {}

    // From now on every line a label stands for is kept in the target list
    // too (a crunched program joins no line onto the one before a target).
    void keep_targets() { keep_targets_ = true; }

    // No test for a name already present: both entries stay.
    void add(std::string_view name, int line_number);
    // Sorts by name as a diminishing-gap insertion sort (gaps n/2, n/4, ...,
    // 1) that also exchanges equal names would; sorts the target list. The
    // sort starts from the order of definition, so sorting again changes
    // nothing.
    void sort();
    // The entry that a binary search in the sorted names finds (names
    // compare as unsigned bytes); after sort, through a hash index of it.
    std::optional<int> find(std::string_view name) const;
    // Before sort: every label of a line stands for the line move(line)
    // gives instead, a line that a crunched program drops handing its
    // labels on.
    template <typename Move>
    void move_lines(Move move);
    // Binary search in the sorted target list.
    bool is_target(int line_number) const;

    std::size_t size() const { return entries_.size(); }
    // After sort: whether some name has more than one entry.
    bool has_duplicate_names() const { return has_duplicates_; }
    // "name=line" per entry in table order, for readable test failures.
    std::string dump() const;

  private:
    // An entry: the first eight bytes of its name, which entry it is in
    // the order of definition, and its line. The table is sorted as it
    // stands, with no copy; the names stay where they were added.
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t defined;
        int line_number;
    };
    std::string_view name_of(const Entry& entry) const {
        const std::uint32_t start = entry.defined == 0 ? 0 : name_ends_[entry.defined - 1];
        return std::string_view(names_).substr(start, name_ends_[entry.defined] - start);
    }
    // Names compare as unsigned bytes, through their prefixes first.
    bool before(const Entry& first, const Entry& second) const;
    void sort_with_own_steps();
    // The position in entries_ that the binary search finds, or none.
    std::optional<std::size_t> search(std::string_view name, std::uint64_t prefix) const;
    // Every name once, in the slot of its hash or after it, leading to the
    // entry the binary search finds: pass two looks a name up on most
    // lines, and the search takes a dozen steps in a large table.
    void build_index();
    std::size_t slot_of(std::string_view name, std::uint64_t prefix) const;

    bool keep_targets_;
    std::vector<Entry> entries_;
    std::string names_;                     // every name, back to back
    std::vector<std::uint32_t> name_ends_;  // by order of definition
    std::vector<int> targets_;
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;
    std::vector<std::uint32_t> index_;  // positions in entries_; empty until sorted
    bool has_duplicates_ = false;
};

template <typename Move>
void LabelTable::move_lines(Move move) {
    for (Entry& entry : entries_) {
        entry.line_number = move(entry.line_number);
    }
    for (int& target : targets_) {
        target = move(target);
    }
}

}  // namespace translator

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/source_places.h"
#include "preprocessor/reference_substitution.h"

namespace preprocessor {

// Macro names (folded to lower case, possibly empty) with the first line of
// each one's current body.
class MacroTable {
  public:
    // A name's place in the table. A body line that calls a macro by a fixed
    // name keeps the place, so that a call costs no search of the names; the
    // place may be taken before the macro is defined.
    using Entry = std::size_t;

    // Look up macro: the first body line of the macro with exactly this name.
    std::optional<std::size_t> look_up(const std::string& name) const;
    // The same for a place: nothing while its macro is not defined.
    std::optional<std::size_t> look_up(Entry entry) const {
        const std::size_t first = first_body_lines_[entry];
        return first != kNotDefined ? std::optional<std::size_t>(first) : std::nullopt;
    }

    // The place of the name, taken now if it has none.
    Entry entry_for(const std::string& name);

    // A new name is added; a known one gets the new body.
    void define(const std::string& name, std::size_t first_body_line);

    // The name whose body begins at the line, for diagnostics; empty when a
    // later definition has replaced that body. A search: errors are rare.
    std::string name_of_body(std::size_t first_body_line) const;

  private:
    // Body lines count from 1.
    static constexpr std::size_t kNotDefined = 0;

    // Names are a few letters, looked up at every call in a file: a plain
    // FNV-1a hash of their bytes costs less than the library's.
    struct NameHash {
        std::size_t operator()(const std::string& name) const {
            std::uint64_t hash = 14'695'981'039'346'656'037u;
            for (const char c : name) {
                hash = (hash ^ static_cast<unsigned char>(c)) * 1'099'511'628'211u;
            }
            return static_cast<std::size_t>(hash);
        }
    };

    // Each name stands once; a look-up costs the same however many macros
    // there are.
    std::unordered_map<std::string, Entry, NameHash> entries_;
    // By place: the first line of the latest body.
    std::vector<std::size_t> first_body_lines_;
};

// The lines of every macro body, numbered from 1, shared by all macros. Each
// body is a run of lines closed by a body end. Lines are never removed: a
// redefinition appends a new body.
class BodyStore {
  public:
    // A line that calls a macro by a name that no reference can change: the
    // call is worked out once, when the line is stored.
    struct StoredCall {
        std::string name;  // folded, without the "$"
        MacroTable::Entry entry = 0;
        // The scan position and word start once the name is read.
        std::size_t scan_position = 0;
        std::size_t word_start = 0;
    };

    struct Line {
        std::string text;
        // The end is a flag of its own rather than a text, so no stored line
        // can be mistaken for it.
        bool is_end = false;
        // Holds a "[", so an expansion may change it; where its references
        // stand.
        bool has_reference = false;
        ReferencePlan references;
        // No reference can change its first word.
        bool first_word_fixed = false;
        // Its first word, whatever the references bring in, is no directive,
        // call, "macro" or "library": it is only ever written or dropped.
        bool plain = false;
        std::optional<StoredCall> call;
        common::SourceLine defined_at;  // for diagnostics
        // On a body's first line: the highest argument the body names, or
        // kAnyArgument when a reference is computed or names the last one.
        std::size_t highest_argument = 0;
        // On a body's first line: a "$if" of the body tests an argument, so
        // calls may leave arguments out on purpose.
        bool tests_arguments = false;
        // A "$if" line whose condition holds a reference.
        bool tests_reference = false;
    };
    static constexpr std::size_t kAnyArgument = static_cast<std::size_t>(-1);

    // Store body line; a call's name gets its place in the table.
    void store(std::string text, MacroTable& macros, common::SourceLine defined_at = {});
    void store_end();
    // Works out which arguments the body from first_line on names.
    void note_arguments_named(std::size_t first_line);

    std::size_t count() const { return lines_.size(); }
    const Line& line(std::size_t number) const { return lines_.at(number - 1); }

  private:
    std::vector<Line> lines_;
};

}  // namespace preprocessor

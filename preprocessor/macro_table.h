#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "preprocessor/reference_substitution.h"

namespace preprocessor {

// The lines of every macro body, numbered from 1, shared by all macros. Each
// body is a run of lines closed by a body end. Lines are never removed: a
// redefinition appends a new body.
class BodyStore {
  public:
    struct Line {
        std::string text;
        // The end is a flag of its own rather than a text, so no stored line
        // can be mistaken for it.
        bool is_end = false;
        // Holds a "[", so an expansion may change it; where its references
        // stand.
        bool has_reference = false;
        ReferencePlan references;
        // Its first word, whatever the references bring in, is no directive,
        // call, "macro" or "library": it is only ever written or dropped.
        bool plain = false;
    };

    // Store body line.
    void store(std::string text);
    void store_end();

    std::size_t count() const { return lines_.size(); }
    const Line& line(std::size_t number) const { return lines_.at(number - 1); }
    bool is_end(std::size_t number) const { return line(number).is_end; }

  private:
    std::vector<Line> lines_;
};

// Macro names (folded to lower case, possibly empty) with the first line of
// each one's current body.
class MacroTable {
  public:
    // Look up macro: the first body line of the macro with exactly this name.
    std::optional<std::size_t> look_up(const std::string& name) const;

    // A new name is added; a known one gets the new body.
    void define(const std::string& name, std::size_t first_body_line);

  private:
    // Each name stands once, with its latest body; a look-up costs the same
    // however many macros there are.
    std::unordered_map<std::string, std::size_t> first_body_lines_;
};

}  // namespace preprocessor

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/dialect.h"
#include "translator/blank_squeezer.h"
#include "translator/joined_columns.h"
#include "translator/label_table.h"
#include "translator/output_sink.h"

namespace translator {

// What a crunched program made of each line pass two wrote, in order: the
// map gives a joined line the source lines of all of its parts.
class CrunchLayout {
  public:
    enum class Fate : unsigned char { kStartsLine, kJoined, kDropped };

    void add(Fate fate) { fates_.push_back(fate); }
    // Of pass two's line `number`, from 1.
    Fate fate(int number) const { return fates_[static_cast<std::size_t>(number - 1)]; }

  private:
    std::vector<Fate> fates_;
};

// The release build between pass two and the sink that writes the program:
// drops the comments that no one needs (whole comment lines that no jump
// lands on, comments after statements) and joins each line onto the one
// before with ":" while the line stays within the longest line, unless a
// jump lands on it or the line before holds IF, a comment or DATA, or ends
// in a string. Line numbers stay as pass two wrote them, so that every
// reference still names its line. Each line loses the blanks the
// interpreter reads it the same without, before it is measured for joining.
class CrunchingSink : public OutputSink {
  public:
    struct Rules {
        std::size_t longest_line;  // its number included
        bool joins_lines;
        const common::CommentForms& comments;
        const BlankSqueezer& blanks;
    };
    // Labels are those of the program after CrunchPlan moved them, with
    // their targets kept.
    // columns, when given, learns where each line's text stands in the
    // line it went into.
    CrunchingSink(OutputSink& output, const LabelTable& labels, Rules rules, CrunchLayout& layout,
                  JoinedColumns* columns = nullptr)
        : output_(output), labels_(labels), rules_(rules), layout_(layout), columns_(columns) {}

    // Lines are held to be joined, so their listed length is the next
    // sink's to check, as they reach it: nothing is said of it here.
    std::size_t line(int number, std::initializer_list<std::string_view> pieces) override;
    // Writes the line still being joined, then finishes the next sink.
    void finish() override;

  private:
    bool may_join(int position, std::string_view text) const;
    // Writes the line being joined, if one is.
    void flush();
    void take_on(int position, std::string_view text);

    OutputSink& output_;
    const LabelTable& labels_;
    const Rules rules_;
    CrunchLayout& layout_;
    JoinedColumns* const columns_;
    int positions_ = 0;               // the lines pass two gave so far
    int pending_number_ = 0;          // 0: no line waits
    std::string pending_;             // the line being joined, its number included
    std::size_t pending_listed_ = 0;  // its length as the interpreter lists it
    bool pending_closed_ = false;     // nothing may be joined onto it
    std::string incoming_;            // room for each line as it comes
};

}  // namespace translator

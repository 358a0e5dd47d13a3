#include "importer/block_recovery.h"

#include <algorithm>
#include <map>

#include "importer/condition_text.h"
#include "importer/jump_lines.h"
#include "importer/line_rewriter.h"
#include "importer/loop_statements.h"
#include "importer/reference_kinds.h"

namespace importer {
namespace {

// Program lines from begin up to, not including, end.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool holds(std::size_t line) const { return begin <= line && line < end; }
    bool within(const Span& other) const { return other.begin <= begin && end <= other.end; }
    bool meets(const Span& other) const { return begin < other.end && other.begin < end; }
};

struct Reference {
    std::size_t from = 0;
    std::size_t to = 0;
    ReferenceKind kind = ReferenceKind::kJump;
};

struct Placed {
    std::size_t line = 0;
    std::string text;
};

// A block to recover: the lines it takes, the bodies that hold its plain
// lines, and the structure lines it writes.
struct Block {
    Span extent;
    std::vector<Span> bodies;
    bool procedure = false;
    std::vector<Placed> before;
    std::vector<Placed> replaced;
    std::vector<Placed> after;
};

class BlockFinder {
  public:
    BlockFinder(const std::vector<ReadLine>& lines, std::string_view prefix,
                long highest_line_number)
        : lines_(lines),
          prefix_(prefix),
          highest_line_number_(highest_line_number),
          into_(lines.size()),
          out_of_(lines.size()) {
        for (std::size_t line = 0; line < lines.size(); ++line) {
            first_of_number_.emplace(lines[line].line->number, line);
        }
    }

    std::vector<LineShape> run() {
        read_references();
        std::vector<Block> found;
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            add_candidates(line, found);
        }
        std::stable_sort(found.begin(), found.end(), [](const Block& a, const Block& b) {
            return a.extent.end - a.extent.begin < b.extent.end - b.extent.begin;
        });
        std::vector<Block> chosen;
        for (Block& block : found) {
            if (fits_among(block, chosen)) {
                chosen.push_back(std::move(block));
            }
        }
        return shapes_of(chosen);
    }

  private:
    std::string_view text(std::size_t line) const { return lines_[line].line->text; }
    const std::vector<Token>& tokens(std::size_t line) const { return *lines_[line].tokens; }

    // A jump to a line goes to its first statement, the first of its
    // lines when it is split.
    std::optional<std::size_t> index_of(long number) const {
        const auto found = first_of_number_.find(number);
        if (found == first_of_number_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    void read_references() {
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            for (const LineReference& reference : *lines_[line].references) {
                if (const std::optional<std::size_t> to = index_of(reference.number)) {
                    const Reference found{line, *to,
                                          kind_of_reference(text(line), tokens(line), reference)};
                    into_[*to].push_back(found);
                    out_of_[line].push_back(found);
                }
            }
        }
    }

    void add_candidates(std::size_t line, std::vector<Block>& found) const {
        if (const auto jump =
                conditional_jump_line(text(line), tokens(line), highest_line_number_)) {
            if (!kirn_copies_condition(jump->condition)) {
                return;
            }
            const std::optional<std::size_t> to = index_of(jump->target);
            if (!to) {
                return;
            }
            std::optional<Block> block;
            if (*to > line) {
                block = loop_at(line, *to, jump->condition);
                block = block ? block : when_at(line, *to, jump->condition);
                block = block ? block : unless_at(line, *to, jump->condition);
            } else {
                block = repeat_at(*to, line, jump->condition);
            }
            if (block) {
                found.push_back(std::move(*block));
            }
        }
        if (std::optional<Block> block = procedure_at(line)) {
            found.push_back(std::move(*block));
        }
    }

    // IF c THEN j on line i, ..., j: the lines between run unless c.
    std::optional<Block> unless_at(std::size_t i, std::size_t j, const std::string& c) const {
        const Span body{i + 1, j};
        if (!only_reference(j, i) || !entered_only_from(body, body) || !closed_body(body)) {
            return std::nullopt;
        }
        return Block{{i, j}, {body}, false, {}, {{i, "unless " + c}}, {{j - 1, "endu"}}};
    }

    // IF c THEN m on line i, ..., GOTO j on line k, m = k + 1, ..., j: the
    // first branch runs when c fails, the second when it holds.
    std::optional<Block> when_at(std::size_t i, std::size_t m, const std::string& c) const {
        if (m < i + 2) {
            return std::nullopt;
        }
        const std::size_t k = m - 1;
        const std::optional<long> number = goto_line(text(k), tokens(k), highest_line_number_);
        const std::optional<std::size_t> j = number ? index_of(*number) : std::nullopt;
        if (!j || *j <= m) {
            return std::nullopt;
        }
        const Span first{i + 1, k};
        const Span second{m, *j};
        const Span after_start{m + 1, *j};
        if (!only_reference(m, i) || !only_reference(*j, k) || !into_[k].empty() ||
            !entered_only_from(first, first) || !entered_only_from(after_start, second) ||
            !closed_body(first) || !closed_body(second)) {
            return std::nullopt;
        }
        // The condition is short enough for kirn's IF line (kirn_copies_condition),
        // so this line is too.
        const std::string when = "when " + negated_condition(c);
        return Block{{i, *j}, {first, second},          false,
                     {},      {{i, when}, {k, "else"}}, {{*j - 1, "endw"}}};
    }

    // IF c THEN j on line i, ..., GOTO i on line k, j = k + 1: the lines
    // between run as long as c does not hold.
    std::optional<Block> loop_at(std::size_t i, std::size_t j, const std::string& c) const {
        const std::size_t k = j - 1;
        const std::optional<long> back = goto_line(text(k), tokens(k), highest_line_number_);
        if (k == i || !back || index_of(*back) != i) {
            return std::nullopt;
        }
        const Span body{i + 1, k};
        const Span inside{i + 1, k + 1};
        if (!only_reference(i, k) || !only_reference(j, i) || !entered_only_from(inside, inside) ||
            !closed_body(body)) {
            return std::nullopt;
        }
        return Block{{i, j}, {body}, false, {}, {{i, "loop unless " + c}, {k, "endl"}}, {}};
    }

    // Line i, ..., IF c THEN i on line k: the lines run again while c holds.
    std::optional<Block> repeat_at(std::size_t i, std::size_t k, const std::string& c) const {
        const Span body{i, k};
        const Span inside{i + 1, k + 1};
        if (!only_reference(i, k) || !entered_only_from(inside, Span{i, k + 1}) ||
            !closed_body(body)) {
            return std::nullopt;
        }
        return Block{{i, k + 1}, {body}, false, {{i, "repeat"}}, {{k, "endl unless " + c}}, {}};
    }

    // A GOSUB target t, up to the first line r that is only RETURN: only
    // GOSUB enters it, nothing runs into it, and only RETURN leaves it.
    std::optional<Block> procedure_at(std::size_t t) const {
        if (into_[t].empty() || !only_called(t) || !flow_stops_before(t)) {
            return std::nullopt;
        }
        std::size_t r = t;
        while (r < lines_.size() && !is_return_line(text(r), tokens(r))) {
            ++r;
        }
        if (r == lines_.size()) {
            return std::nullopt;
        }
        const Span extent{t, r + 1};
        const Span body{t, r};
        if (!entered_only_from(Span{t + 1, r + 1}, extent) || leaves(extent) ||
            !closed_body(body)) {
            return std::nullopt;
        }
        const std::string name = label_name(prefix_, lines_[t].line->number);
        return Block{extent, {body}, true, {{t, "proc " + name}}, {{r, "endp"}}, {}};
    }

    bool only_reference(std::size_t to, std::size_t from) const {
        return into_[to].size() == 1 && into_[to].front().from == from;
    }

    bool only_called(std::size_t t) const {
        return std::all_of(into_[t].begin(), into_[t].end(),
                           [](const Reference& r) { return r.kind == ReferenceKind::kCall; });
    }

    // Every reference to a line of targets comes from a line of sources,
    // and none is a trap or a RESUME, which enter from anywhere.
    bool entered_only_from(const Span& targets, const Span& sources) const {
        for (std::size_t line = targets.begin; line < targets.end; ++line) {
            for (const Reference& reference : into_[line]) {
                if (!sources.holds(reference.from) || reference.kind == ReferenceKind::kTrap ||
                    reference.kind == ReferenceKind::kResume) {
                    return false;
                }
            }
        }
        return true;
    }

    // Whether a line of the extent jumps out of it (a call comes back) or
    // resumes after an error, which belongs to no subroutine.
    bool leaves(const Span& extent) const {
        for (std::size_t line = extent.begin; line < extent.end; ++line) {
            for (const Reference& reference : out_of_[line]) {
                if (reference.kind == ReferenceKind::kResume ||
                    (reference.kind == ReferenceKind::kJump && !extent.holds(reference.to))) {
                    return true;
                }
            }
        }
        return false;
    }

    // The line before t, past lines that do nothing and that nothing
    // enters, never runs on into t.
    bool flow_stops_before(std::size_t t) const {
        while (t > 0) {
            --t;
            if (!does_nothing(tokens(t))) {
                return ends_the_flow(text(t), tokens(t));
            }
            if (!into_[t].empty()) {
                return false;
            }
        }
        return false;
    }

    bool closed_body(const Span& body) const {
        std::vector<LoopStatement> statements;
        for (std::size_t line = body.begin; line < body.end; ++line) {
            const std::vector<LoopStatement> found = loop_statements(text(line), tokens(line));
            statements.insert(statements.end(), found.begin(), found.end());
        }
        return loops_closed_within(statements);
    }

    // Blocks nest: another block lies apart from this one or within one
    // of its bodies, or this one within one of the other's; a procedure
    // stands within no block, and writes no line that another writes.
    static bool fits_among(const Block& block, const std::vector<Block>& chosen) {
        return std::all_of(chosen.begin(), chosen.end(), [&block](const Block& other) {
            if (!block.extent.meets(other.extent)) {
                return true;
            }
            const auto inside = [](const Block& inner, const Block& outer) {
                return !inner.procedure && std::any_of(outer.bodies.begin(), outer.bodies.end(),
                                                       [&inner](const Span& body) {
                                                           return inner.extent.within(body);
                                                       });
            };
            return inside(block, other) || inside(other, block);
        });
    }

    std::vector<LineShape> shapes_of(std::vector<Block>& chosen) const {
        // Outer blocks first, so that their lines before a line come first
        // and their lines after it last.
        std::stable_sort(chosen.begin(), chosen.end(), [](const Block& a, const Block& b) {
            return a.extent.end - a.extent.begin > b.extent.end - b.extent.begin;
        });
        std::vector<LineShape> shapes(lines_.size());
        std::vector<bool> replaced(lines_.size(), false);
        std::vector<bool> named(lines_.size(), false);
        for (const Block& block : chosen) {
            for (const Placed& placed : block.before) {
                shapes[placed.line].before.push_back(placed.text);
                named[placed.line] = named[placed.line] || block.procedure;
            }
            for (const Placed& placed : block.replaced) {
                shapes[placed.line].replacement = placed.text;
                replaced[placed.line] = true;
            }
            for (const Placed& placed : block.after) {
                auto& after = shapes[placed.line].after;
                after.insert(after.begin(), placed.text);
            }
        }
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            shapes[line].labelled =
                !named[line] && std::any_of(into_[line].begin(), into_[line].end(),
                                            [&replaced](const Reference& reference) {
                                                return !replaced[reference.from];
                                            });
        }
        return shapes;
    }

    const std::vector<ReadLine>& lines_;
    std::string_view prefix_;
    long highest_line_number_;
    std::vector<std::vector<Reference>> into_;    // the references to each line
    std::vector<std::vector<Reference>> out_of_;  // the references each line makes
    std::map<long, std::size_t> first_of_number_;
};

}  // namespace

std::vector<LineShape> plain_shapes(const std::vector<ReadLine>& lines,
                                    const std::vector<bool>& targeted) {
    std::vector<LineShape> shapes(lines.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        shapes[line].labelled = targeted[static_cast<std::size_t>(lines[line].line->number)];
    }
    return shapes;
}

std::vector<LineShape> recover_blocks(const std::vector<ReadLine>& lines, std::string_view prefix,
                                      long highest_line_number) {
    return BlockFinder(lines, prefix, highest_line_number).run();
}

}  // namespace importer

// kirn's word scanner on an arbitrary line, word by word until past its
// end, against a plain reading of the scanning rules; then pass two's line
// processing on the line as a scratch line, and inside the jumps that pass
// one writes, with a small label table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "common/error_count.h"
#include "common/fold_case.h"
#include "common/stop_request.h"
#include "fuzz/fuzz_support.h"
#include "translator/label_table.h"
#include "translator/pass_one_lines.h"
#include "translator/pass_two.h"
#include "translator/reference_examination.h"
#include "translator/reference_filter.h"
#include "translator/single_reference.h"
#include "translator/word_scanner.h"

namespace {

constexpr char kEndMarker = 7;

// One scan by the rules, character by character, positions 1-based.
struct RuleScan {
    RuleScan(std::string_view working_line, int start) : line(working_line), position(start) {}

    std::string_view line;
    int position;
    std::string_view word;
    int word_start = 0;
    std::string_view rest;
    bool colon = false;

    char at(int p) const {
        return p >= 1 && p <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(p - 1)]
                                                            : kEndMarker;
    }

    void scan() {
        const int length = static_cast<int>(line.size());
        const bool colon_delimits = position > 0;
        const auto is_delimiter = [colon_delimits](char c) {
            return c == ' ' || c == ',' || c == '=' || (colon_delimits && c == ':');
        };
        rest = {};
        colon = false;
        bool ended_by_delimiter = false;
        int depth = 0;
        ++position;
        while (is_delimiter(at(position))) {
            ++position;
        }
        word_start = position;
        for (;;) {
            const char c = at(position);
            if (c == ' ' || c == kEndMarker) {
                break;
            }
            if (is_delimiter(c) && depth == 0) {
                ended_by_delimiter = true;
                colon = (c == ':');
                break;
            }
            if (c == '"') {
                int closing = position + 1;
                while (closing <= length && at(closing) != '"') {
                    ++closing;
                }
                position = closing <= length ? closing : length;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            }
            ++position;
            while (at(position) == ' ' && depth != 0) {
                ++position;
            }
        }
        word = position > word_start ? line.substr(static_cast<std::size_t>(word_start - 1),
                                                   static_cast<std::size_t>(position - word_start))
                                     : std::string_view();
        if (position < length) {
            rest =
                line.substr(static_cast<std::size_t>(ended_by_delimiter ? position - 1 : position));
        }
    }
};

// Scans from the given position to one word past the end of the line with
// both scanners and compares every result.
void compare_scans(std::string_view line, int start) {
    translator::WordScanner scanner;
    scanner.set_line(line);
    fuzz::check(scanner.line() == line, "the working line is not the line given");
    scanner.set_position(start);
    RuleScan rules(line, start);
    const int length = static_cast<int>(line.size());
    // Each scan moves on by one position at least.
    for (int scans = 0; scans <= length - start + 1; ++scans) {
        scanner.scan();
        rules.scan();
        fuzz::check(scanner.word() == rules.word, "word differs from the rules");
        fuzz::check(scanner.word_start() == rules.word_start, "word start differs from the rules");
        fuzz::check(scanner.rest() == rules.rest, "rest of line differs from the rules");
        fuzz::check(scanner.colon() == rules.colon, "colon flag differs from the rules");
        fuzz::check(scanner.position() == rules.position, "scan position differs from the rules");
        if (rules.word_start > length) {
            return;
        }
    }
    fuzz::fail("the scan did not reach the end of the line");
}

constexpr std::string_view kReferenceKeywords = "restore.resume.return.goto.gosub";

// A line that the quick test says holds no reference keyword must hold no
// word that pass two would take for one.
void check_reference_filter(std::string_view line) {
    if (translator::may_hold_reference(line)) {
        return;
    }
    translator::WordScanner scanner;
    scanner.set_line(line);
    for (scanner.scan(); scanner.word_start() <= static_cast<int>(line.size()); scanner.scan()) {
        const std::string word = common::fold_case(scanner.word());
        if (word.size() >= 4 && word.size() <= 7 &&
            kReferenceKeywords.find(word) != std::string_view::npos) {
            fuzz::fail("the quick test missed the reference keyword " + word);
        }
    }
}

// The last line pass two wrote.
struct LastLine : translator::OutputSink {
    std::string text;
    std::size_t line(int, std::initializer_list<std::string_view> pieces) override {
        text.clear();
        for (std::string_view piece : pieces) {
            text += piece;
        }
        return 0;
    }
};

void process_as_scratch_line(const std::string& text, translator::Numbering numbering) {
    translator::LabelTable labels(numbering);
    labels.add("start", 1);
    labels.add("@1", 3);
    labels.add("LOOP", 7);
    labels.add("@2", 12);
    labels.add("LOOP", 20);
    labels.add("done", 32767);
    labels.sort();
    common::ErrorCount errors;
    // Pass two's line 12, where it takes the shortcut for a single
    // reference when it can.
    translator::PassOneLines scratch;
    for (int line = 1; line < 12; ++line) {
        scratch.add({}, {"REM"});
    }
    scratch.add({}, {text});
    LastLine written;
    const common::StopRequest never_stop;
    translator::PassTwo(labels, errors, numbering).run(scratch, written, never_stop);
    // Every line the examination gets starts with its number; it must write
    // what the shortcut writes where that takes the line.
    translator::ReferenceExamination examination(labels, errors, common::gw_basic());
    std::string examined(examination.line("12", text));
    const std::optional<std::size_t> at =
        translator::single_reference(text, common::gw_basic().comments);
    if (!at || !labels.find(std::string_view(text).substr(*at))) {
        return;
    }
    if (numbering == translator::Numbering::kTargetsOnly && !labels.is_target(12)) {
        examined.replace(0, 2, "  ");
    }
    fuzz::check(written.text == examined,
                "the single-reference shortcut differs from the examination");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    compare_scans(line, 0);
    compare_scans(line, static_cast<int>(size / 2));
    check_reference_filter(line);
    for (const std::string& text :
         {line, "IF NOT(" + line + ") GOTO @1", "IF(" + line + ") GOTO @2", "GOSUB " + line}) {
        process_as_scratch_line(text, translator::Numbering::kEveryLine);
        process_as_scratch_line(text, translator::Numbering::kTargetsOnly);
    }
    return 0;
}

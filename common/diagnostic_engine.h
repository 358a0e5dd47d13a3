#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic.h"
#include "common/diagnostic_table.h"
#include "common/error_count.h"
#include "common/warnings.h"

namespace common {

// Where a diagnostic is shown when it points into a file the user never
// wrote, such as the structured source that mkbas has wode make in memory
// for kirn: the line that file came from, with notes of the macro calls.
class PlaceTranslation {
  public:
    virtual ~PlaceTranslation() = default;
    // The place shown for where; notes that go with it are appended.
    virtual SourceLocation translate(const SourceLocation& where,
                                     std::vector<Note>& notes) const = 0;
};

// The dialogue's line around a row's console text: kirn's "ERR# 3 " and
// " PROC <main> AT 12", wode's "ERR# 3 (" and ")".
struct ConsoleFrame {
    std::string before;
    std::string after;
};

// The one builder of diagnostics for every program: callers say what (a
// row of the table and its words) and where; the engine formats the texts,
// counts, applies -w and -Werror, shows each place where the user wrote it
// and hands the record to its consumers. The last of them is by default
// the printer of standard error: "FILE:LINE: error: TEXT" (or
// "FILE:LINE:COLUMN: ...") and its notes as "FILE:LINE: note: TEXT".
class DiagnosticEngine {
  public:
    explicit DiagnosticEngine(std::ostream& errors, WarningPolicy policy = WarningPolicy::kReport)
        : printer_(errors), consumer_(printer_), policy_(policy) {}
    // To consumer when one is given, else printed on errors.
    DiagnosticEngine(std::ostream& errors, DiagnosticConsumer* consumer, WarningPolicy policy)
        : printer_(errors), consumer_(consumer ? *consumer : printer_), policy_(policy) {}
    DiagnosticEngine(const DiagnosticEngine&) = delete;
    DiagnosticEngine& operator=(const DiagnosticEngine&) = delete;

    // An error or a runtime error is counted; a warning under -w or
    // -Wno-NAME is neither written nor counted, and under -Werror it is an
    // error. The frame goes around the row's console text. A note's row is
    // no diagnostic: its text goes into a Note.
    void report(const SourceLocation& where, const Message& message,
                const std::vector<Note>& notes = {}, const ConsoleFrame& frame = {});

    // A record for the consumers handed records first (the console and the
    // listing) alone, neither counted nor shown on standard error: a repeat
    // that the console has always shown of a fault reported once.
    void report_to_console(const SourceLocation& where, const Message& message,
                           const ConsoleFrame& frame);

    // Records go to consumer before the engine's own, in the order given:
    // the console and listing writer of a dialogue.
    void hand_first_to(DiagnosticConsumer& consumer) { first_.push_back(&consumer); }

    // Every place, notes' included, goes through the translation first.
    void set_place_translation(const PlaceTranslation* translation) { translation_ = translation; }

    // Errors written, warnings made errors by -Werror among them.
    long long error_count() const { return errors_.value(); }
    long long warning_count() const { return warning_count_; }

    // "2 errors, 1 warning", the counts of the run so far.
    std::string counts() const;

  private:
    void hand_over(Diagnostic diagnostic, const SourceLocation& where,
                   const std::vector<Note>& notes);
    // Counted and made an error by -Werror, or false when not reported.
    bool admit(Diagnostic& diagnostic, DiagnosticId id);
    SourceLocation shown(const SourceLocation& where, std::vector<Note>& notes) const;

    StandardErrorPrinter printer_;
    DiagnosticConsumer& consumer_;
    std::vector<DiagnosticConsumer*> first_;
    WarningPolicy policy_;
    const PlaceTranslation* translation_ = nullptr;
    ErrorCount errors_;
    long long warning_count_ = 0;
};

// "2 errors, 1 warning" (the warnings only when there are any).
std::string counts_text(long long errors, long long warnings);

}  // namespace common

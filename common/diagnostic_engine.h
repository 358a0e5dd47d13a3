#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Where a diagnostic points: the file as the user named it, relative to the
// folder where the run started; the line as an editor counts it, from 1;
// the column where it is known (0 when not).
struct SourceLocation {
    std::string file;
    int line = 0;
    int column = 0;
};

// What -w and -Werror ask of warnings.
enum class WarningPolicy { kReport, kSilence, kTreatAsErrors };

// A further place that helps with a diagnostic: the opener of a block, the
// first definition of a name, a macro call that expanded the line.
struct Note {
    SourceLocation where;
    std::string text;
};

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

// The one builder of diagnostics for every program: each is one line on
// the error stream, "FILE:LINE: error: TEXT" (or "FILE:LINE:COLUMN: ..."),
// as compilers write them and editors read them, followed by its notes as
// "FILE:LINE: note: TEXT". Callers only say what and where.
class DiagnosticEngine {
  public:
    explicit DiagnosticEngine(std::ostream& errors, WarningPolicy policy = WarningPolicy::kReport)
        : errors_(errors), policy_(policy) {}

    void error(const SourceLocation& where, std::string_view text,
               const std::vector<Note>& notes = {});
    // Under -w nothing is written or counted; under -Werror it is an error.
    void warning(const SourceLocation& where, std::string_view text,
                 const std::vector<Note>& notes = {});

    // An error the interpreter reported while the program ran, shown at the
    // source line it came from: "FILE:LINE: runtime error: TEXT".
    void runtime_error(const SourceLocation& where, std::string_view text,
                       const std::vector<Note>& notes = {});

    // Every place, notes' included, goes through the translation first.
    void set_place_translation(const PlaceTranslation* translation) { translation_ = translation; }

    // Errors written, warnings made errors by -Werror among them.
    long long error_count() const { return error_count_; }
    long long warning_count() const { return warning_count_; }

    // "2 errors, 1 warning", the counts of the run so far.
    std::string counts() const;

  private:
    void write(const SourceLocation& where, std::string_view severity, std::string_view text,
               std::string_view suffix, const std::vector<Note>& notes);

    void append_note(std::string& lines, const Note& note) const;

    std::ostream& errors_;
    WarningPolicy policy_;
    const PlaceTranslation* translation_ = nullptr;
    long long error_count_ = 0;
    long long warning_count_ = 0;
};

// "2 errors, 1 warning" (the warnings only when there are any).
std::string counts_text(long long errors, long long warnings);

// "FILE:LINE: note: TEXT" and its line end, as a note follows a diagnostic.
std::string note_line(const Note& note);

// "FILE:LINE" or "FILE:LINE:COLUMN"; "FILE" alone for a file as a whole.
std::string location_text(const SourceLocation& where);

}  // namespace common

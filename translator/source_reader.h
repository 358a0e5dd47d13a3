#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialect.h"
#include "common/file_system.h"
#include "common/run_files.h"
#include "common/source_places.h"
#include "common/source_text_reader.h"

namespace translator {

// Where an include name is looked for when no file of that name is found
// relative to the folder where the run started: in command-line use, the
// folder of the file that names it, then each -I folder in order. The
// dialogue keeps to the first place alone.
struct IncludeSearch {
    bool beside_naming_file = false;
    std::vector<std::string> folders;
};

// The files pass one reads: the source queue (the input file, then the "-"
// files, each once) and the stack of open files ("+" files on top of the
// file that names them). Lines are always read from the top file.
class SourceReader {
  public:
    enum class IncludeOutcome { kIncluded, kAbsent, kTooDeep, kWrittenByRun };

    // written: the files the run is writing, which an include must not read.
    // Every file opened is numbered in places; the dialect sets how many may
    // be open and how long a line is read.
    SourceReader(const common::FileSystem& files, const common::RunFiles& written,
                 std::string input_name, common::SourcePlaces& places,
                 const common::Dialect& dialect, IncludeSearch search = {});

    // Opens the next queued file as the only open file; false when the
    // queue is done.
    bool open_next_queued();
    bool any_open() const { return !open_files_.empty(); }
    bool has_line() { return open_files_.back()->has_line(); }
    void read_line(std::string& line) { open_files_.back()->read_line(line); }
    void close_top_file() {
        open_files_.pop_back();
        open_names_.pop_back();
        open_numbers_.pop_back();
    }
    // The name of the file lines are read from, as found.
    const std::string& top_file_name() const { return open_names_.back(); }
    // The editor line on which the top file first mixes line ends, or 0.
    int top_file_first_mixed_line() const {
        return open_files_.back()->mixes_line_ends() ? open_files_.back()->first_mixed_line() : 0;
    }
    // The place of the line read last.
    common::SourceLine last_line_place() const {
        return {open_numbers_.back(), open_files_.back()->editor_line()};
    }

    // An include line: "+" opens the file now, "-" queues it once. The
    // completed include name is returned through include_name, and for the
    // error listing, which grows as pass one reads, its role: reading it
    // would never end. The files written after pass one are the run's to
    // check against the include files.
    IncludeOutcome include(std::string_view first_word, std::string& include_name,
                           std::optional<common::FileRole>& role);

    // Every file opened after the input file, for the output-name check.
    const std::vector<std::string>& included_files() const { return included_files_; }

  private:
    void open_file(const std::string& name);
    // The name under which an include is found: as written when present,
    // else the first present one along the search; as written when none is.
    std::string found_name(const std::string& name) const;

    const common::FileSystem& files_;
    const common::RunFiles& written_;
    const common::Dialect& dialect_;
    IncludeSearch search_;
    std::vector<std::string> queue_;
    std::size_t queue_taken_ = 0;
    std::vector<std::unique_ptr<common::SourceTextReader>> open_files_;
    std::vector<std::string> open_names_;  // beside open_files_
    std::vector<int> open_numbers_;        // in places_, beside open_files_
    common::SourcePlaces& places_;
    std::vector<std::string> included_files_;
};

}  // namespace translator

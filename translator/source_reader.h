#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_system.h"
#include "common/run_files.h"
#include "common/source_text_reader.h"

namespace translator {

// The files pass one reads: the source queue (the input file, then the "-"
// files, each once) and the stack of open files ("+" files on top of the
// file that names them). Lines are always read from the top file.
class SourceReader {
  public:
    static constexpr std::size_t kMaxOpenFiles = 125;

    enum class IncludeOutcome { kIncluded, kAbsent, kTooDeep, kWrittenByRun };

    // written: the files the run is writing, which an include must not read.
    SourceReader(const common::FileSystem& files, const common::RunFiles& written,
                 std::string input_name);

    // Opens the next queued file as the only open file; false when the
    // queue is done.
    bool open_next_queued();
    bool any_open() const { return !open_files_.empty(); }
    bool has_line() { return open_files_.back()->has_line(); }
    void read_line(std::string& line) { open_files_.back()->read_line(line); }
    void close_top_file() { open_files_.pop_back(); }

    // An include line: "+" opens the file now, "-" queues it once. The
    // completed include name is returned through include_name, and for a
    // file the run writes, its role: reading it while it grows would never
    // end.
    IncludeOutcome include(std::string_view first_word, std::string& include_name,
                           std::optional<common::FileRole>& role);

    // Every file opened after the input file, for the output-name check.
    const std::vector<std::string>& included_files() const { return included_files_; }

  private:
    void open_file(const std::string& name);

    const common::FileSystem& files_;
    const common::RunFiles& written_;
    std::vector<std::string> queue_;
    std::size_t queue_taken_ = 0;
    std::vector<std::unique_ptr<common::SourceTextReader>> open_files_;
    std::vector<std::string> included_files_;
};

}  // namespace translator

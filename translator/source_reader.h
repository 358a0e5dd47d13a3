#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/source_text_reader.h"

namespace translator {

// How pass one reaches files: the existence test and opening for reading.
// Tests give in-memory files; the program gives the file system.
struct SourceFiles {
    std::function<bool(const std::string&)> present;
    std::function<std::unique_ptr<common::ByteSource>(const std::string&)> open;
    // What a file is when the run itself writes it ("THE ERROR LISTING"),
    // else empty: reading it while it grows would never end. May be unset.
    std::function<std::string(const std::string&)> written_by_run;

    // The file system, with the two files a translation writes.
    static SourceFiles file_system(std::string listing_name, std::string scratch_name);
};

// The files pass one reads: the source queue (the input file, then the "-"
// files, each once) and the stack of open files ("+" files on top of the
// file that names them). Lines are always read from the top file.
class SourceReader {
  public:
    static constexpr std::size_t kMaxOpenFiles = 125;

    enum class IncludeOutcome { kIncluded, kAbsent, kTooDeep, kWrittenByRun };

    SourceReader(SourceFiles files, std::string input_name);

    // Opens the next queued file as the only open file; false when the
    // queue is done.
    bool open_next_queued();
    bool any_open() const { return !open_files_.empty(); }
    bool has_line() { return open_files_.back()->has_line(); }
    void read_line(std::string& line) { open_files_.back()->read_line(line); }
    void close_top_file() { open_files_.pop_back(); }

    // An include line: "+" opens the file now, "-" queues it once. The
    // completed include name is returned through include_name, and for a
    // file the run writes, what it is through role.
    IncludeOutcome include(std::string_view first_word, std::string& include_name,
                           std::string& role);

    // Every file opened after the input file, for the output-name check.
    const std::vector<std::string>& included_files() const { return included_files_; }

  private:
    void open_file(const std::string& name);

    SourceFiles files_;
    std::vector<std::string> queue_;
    std::size_t queue_taken_ = 0;
    std::vector<std::unique_ptr<common::SourceTextReader>> open_files_;
    std::vector<std::string> included_files_;
};

}  // namespace translator

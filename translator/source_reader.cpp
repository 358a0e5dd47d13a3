/*
 * Feeds lines to its caller from a queue of names and a stack of open files. open_next_queued
 * starts a queued file, include pushes a file on the stack or adds it to the queue, and
 * close_top_file returns to the file below. The three open_ vectors grow and shrink together,
 * their last elements describing the file being read, so reading needs any_open to be true.
 */
#include "translator/source_reader.h"

#include <algorithm>
#include <filesystem>

#include "common/include_search.h"
#include "common/path_extension.h"

namespace translator {

SourceReader::SourceReader(const common::FileSystem& files, const common::RunFiles& written,
                           std::string input_name, common::SourcePlaces& places,
                           const common::Dialect& dialect, IncludeSearch search)
    : files_(files),
      written_(written),
      dialect_(dialect),
      search_(std::move(search)),
      places_(places) {
    queue_.push_back(std::move(input_name));
}

// Taken names stay in the queue and only the index moves on, so that include still finds them
// there and does not queue the same name again.
bool SourceReader::open_next_queued() {
    if (queue_taken_ == queue_.size()) {
        return false;
    }
    const std::string name = queue_[queue_taken_++];
    if (queue_taken_ > 1) {
        included_files_.push_back(name);
    }
    open_file(name);
    return true;
}

void SourceReader::open_file(const std::string& name) {
    // Opening comes first: should it throw, none of the three vectors has grown.
    open_files_.push_back(std::make_unique<common::SourceTextReader>(files_.open(name), dialect_));
    open_names_.push_back(name);
    open_numbers_.push_back(places_.add_file(name));
}

SourceReader::IncludeOutcome SourceReader::include(std::string_view first_word,
                                                   std::string& include_name,
                                                   std::optional<common::FileRole>& role) {
    // The word must not be empty. Any first character but "+" means queueing.
    const bool read_here = first_word.front() == '+';
    include_name = found_name(common::with_default_extension(std::string(first_word.substr(1)),
                                                             common::kIncludeExtension));
    // The limit concerns "+" alone, since queueing opens nothing yet: at a limit of 3 with three
    // files open, "+" is refused and "-" still goes on. A "+" file that names itself is stopped
    // here too.
    if (read_here && open_files_.size() >= dialect_.limits.most_open_files) {
        return IncludeOutcome::kTooDeep;
    }
    // Only the listing grows while pass one reads; the files written after
    // it (output, map, make rule) are checked against the includes then.
    if (written_.written_as(include_name) == common::FileRole::kListing) {
        role = common::FileRole::kListing;
        return IncludeOutcome::kWrittenByRun;
    }
    if (!files_.present(include_name)) {
        return IncludeOutcome::kAbsent;
    }
    if (read_here) {
        included_files_.push_back(include_name);
        open_file(include_name);
    } else if (std::find(queue_.begin(), queue_.end(), include_name) == queue_.end()) {
        queue_.push_back(include_name);
    }
    return IncludeOutcome::kIncluded;
}

std::string SourceReader::found_name(const std::string& name) const {
    std::string beside;
    if (search_.beside_naming_file && !open_names_.empty()) {
        // The names on the stack are names as found, so an include inside "lib/a" is looked for in
        // "lib".
        beside = std::filesystem::path(open_names_.back()).parent_path().string();
    }
    return common::find_include(files_, name, {beside, search_.folders}).value_or(name);
}

}  // namespace translator

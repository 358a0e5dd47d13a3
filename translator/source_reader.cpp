#include "translator/source_reader.h"

#include <algorithm>

#include "common/dialogue.h"

namespace translator {
namespace {

constexpr std::string_view kIncludeDefaultExtension = ".INC";

}  // namespace

SourceReader::SourceReader(const common::FileSystem& files, const common::RunFiles& written,
                           std::string input_name)
    : files_(files), written_(written) {
    queue_.push_back(std::move(input_name));
}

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
    open_files_.push_back(std::make_unique<common::SourceTextReader>(files_.open(name)));
}

SourceReader::IncludeOutcome SourceReader::include(std::string_view first_word,
                                                   std::string& include_name,
                                                   std::optional<common::FileRole>& role) {
    const bool read_here = first_word.front() == '+';
    include_name =
        common::default_extension(std::string(first_word.substr(1)), kIncludeDefaultExtension);
    if (read_here && open_files_.size() >= kMaxOpenFiles) {
        return IncludeOutcome::kTooDeep;
    }
    role = written_.written_as(include_name);
    if (role) {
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

}  // namespace translator

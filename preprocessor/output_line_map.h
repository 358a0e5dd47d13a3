#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/source_map.h"
#include "common/source_places.h"

namespace preprocessor {

// The line map of one run as it writes its output: for every line written,
// the line of the .M or .ML file its text came from and the macro calls
// that expanded it. Only a run asked for a map keeps one, so that a run
// without pays nothing for it.
class OutputLineMap {
  public:
    explicit OutputLineMap(common::SourceMap& map) : map_(map) {}

    // A file of the run's places, by its number there, as diagnostics name it.
    void note_file(int place_file, std::string_view name);
    // The macro whose body begins at the body store line. Kept here, as the
    // table forgets the name of a body that a later definition replaced.
    void note_body(std::size_t first_body_line, std::string name);
    const std::string& body_name(std::size_t first_body_line) const;

    // A macro call for the map, its place given among the run's places.
    common::MacroCall call(std::size_t first_body_line, common::SourceLine called_at) const;

    // A line written, from that place, with these calls open, innermost
    // first. An LF inside the text starts a new line for an editor, so the
    // next entry's line is that many further on.
    void add_line(common::SourceLine place, std::vector<common::MacroCall> calls,
                  std::string_view text);

    // The calls that expanded the first request of each subroutine, in
    // order of first request; a subroutine's lines are mapped with them as
    // though the request had called it.
    void note_request(std::vector<common::MacroCall> calls) {
        request_calls_.push_back(std::move(calls));
    }
    void start_subroutine(std::size_t request_index) { subroutine_request_ = request_index; }
    // The calls beneath every context of the pass: none in the main pass.
    // Held by index: a subroutine's own requests grow the list under it.
    const std::vector<common::MacroCall>& calls_beneath() const {
        return subroutine_request_ ? request_calls_[*subroutine_request_] : no_calls_;
    }

  private:
    int map_file(int place_file) const { return map_files_[static_cast<std::size_t>(place_file)]; }

    common::SourceMap& map_;
    std::vector<int> map_files_;  // by the number among the run's places
    std::unordered_map<std::size_t, std::string> body_names_;
    std::vector<std::vector<common::MacroCall>> request_calls_;
    const std::vector<common::MacroCall> no_calls_;
    std::optional<std::size_t> subroutine_request_;
    int next_line_ = 1;
};

}  // namespace preprocessor

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/run_files.h"
#include "common/source_places.h"
#include "common/source_text_reader.h"

namespace preprocessor {

// Where "library" lines find their files. The run reads them from disk;
// tests give them from memory.
class LibraryFiles {
  public:
    virtual ~LibraryFiles() = default;
    // The existence test: an empty file counts as missing.
    virtual bool present(const std::string& name) = 0;
    // The file the run writes that the name leads to, which must not be
    // read: its output, map or make rule.
    virtual std::optional<common::FileRole> written_as(const std::string& name) = 0;
    // The name the library is read by, and so named in diagnostics and the
    // line map: as written, or as found along the search folders.
    virtual std::string found(const std::string& name) const { return name; }
    // Throws common::FileSystemError when the file cannot be read.
    virtual std::unique_ptr<common::SourceTextReader> open(const std::string& name) = 0;
};

// The names requested with "$$", folded, each once, in order of first
// request, and how many of them the subroutine pass has taken.
class RequestList {
  public:
    // place: where it was first requested, for diagnostics. True for the
    // first request of the name.
    bool request(const std::string& name, common::SourceLine place = {});
    bool all_taken() const { return taken_ == names_.size(); }
    // The next name for the subroutine pass. Call only when !all_taken().
    const std::string& take_next() { return names_[taken_++]; }
    // Where the name taken last was first requested.
    common::SourceLine last_taken_place() const { return places_[taken_ - 1]; }
    // Its place in the order of first requests, from 0.
    std::size_t last_taken_index() const { return taken_ - 1; }

  private:
    std::vector<std::string> names_;
    std::vector<common::SourceLine> places_;
    std::size_t taken_ = 0;
};

}  // namespace preprocessor

#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/source_places.h"
#include "common/source_text_reader.h"

namespace preprocessor {

inline constexpr char kLibraryExtension[] = ".ML";

// Where "library" lines find their files. The run reads them from disk;
// tests give them from memory.
class LibraryFiles {
  public:
    virtual ~LibraryFiles() = default;
    // The existence test: an empty file counts as missing.
    virtual bool present(const std::string& name) = 0;
    // True when the name is the file the run writes, which must not be read.
    virtual bool is_output(const std::string& name) = 0;
    // Throws common::FileSystemError when the file cannot be read.
    virtual std::unique_ptr<common::SourceTextReader> open(const std::string& name) = 0;
};

// The names requested with "$$", folded, each once, in order of first
// request, and how many of them the subroutine pass has taken.
class RequestList {
  public:
    // place: where it was first requested, for diagnostics.
    void request(const std::string& name, common::SourceLine place = {});
    bool all_taken() const { return taken_ == names_.size(); }
    // The next name for the subroutine pass. Call only when !all_taken().
    const std::string& take_next() { return names_[taken_++]; }
    // Where the name taken last was first requested.
    common::SourceLine last_taken_place() const { return places_[taken_ - 1]; }

  private:
    std::vector<std::string> names_;
    std::vector<common::SourceLine> places_;
    std::size_t taken_ = 0;
};

}  // namespace preprocessor

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "common/dialect.h"
#include "common/file_system.h"

namespace translator {

// A map that is no map of the source being translated, or one that cannot
// tell which of its lines the source still holds: what is wrong.
class ForeignImportMap : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The old numbers of the lines of a source that bas2p imported, as far as
// the source still holds them. The source may have been edited since: its
// lines are matched with the map's by their text (the digest bas2p wrote
// of each), in order, so that a line added, removed or changed has no old
// number and the rest keep theirs; where as many lines stand between two
// such lines as the map had there, they were edited in place and keep
// theirs too.
class ImportedNumbers {
  public:
    // Reads the map and the source. Throws common::FileSystemError when
    // either cannot be read, ForeignImportMap when the map is not of it.
    static ImportedNumbers read(const common::FileSystem& files, const std::string& map_name,
                                const std::string& source, const common::Dialect& dialect);

    // The old number of the source's editor line (from 1), or 0 for none.
    int old_number(int editor_line) const {
        const auto index = static_cast<std::size_t>(editor_line);
        return editor_line > 0 && index < numbers_.size() ? numbers_[index] : 0;
    }

    // Built from the digests of the source's lines and of the map's lines
    // with their old numbers (0 for none): the pairs of a longest common
    // subsequence, and the lines edited in place between them.
    ImportedNumbers(const std::vector<std::string>& source_digests,
                    const std::vector<std::string>& map_digests,
                    const std::vector<int>& map_numbers);

    // How many of the source's lines were matched.
    int matched() const { return matched_; }

  private:
    std::vector<int> numbers_;  // by editor line; [0] unused
    int matched_ = 0;
};

}  // namespace translator

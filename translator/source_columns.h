#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialect.h"
#include "common/file_system.h"
#include "common/source_places.h"

namespace translator {

// Where a word of a translated line stands in the source line it came
// from, for the column of a diagnostic. Only a line that reached pass two
// as it was written (trimmed, its tabs made blanks) has one; a joined, cut
// or rewritten line has none. The sources are read again, once each, and
// only when a diagnostic asks: clean runs pay nothing.
class SourceColumns {
  public:
    SourceColumns(const common::FileSystem& files, const common::SourcePlaces& places,
                  const common::CommentForms& comments)
        : files_(files), places_(places), comments_(comments) {}

    // The column, from 1, of the character at offset in text, the line
    // pass one made from origin; 0 when it is not known.
    int column(common::SourceLine origin, std::string_view text, std::size_t offset);

  private:
    // The lines of a file by editor line, none for one cut into pieces.
    using FileLines = std::map<int, std::optional<std::string>>;
    const FileLines& lines_of(int file);

    const common::FileSystem& files_;
    const common::SourcePlaces& places_;
    const common::CommentForms& comments_;
    std::map<int, FileLines> read_;
};

}  // namespace translator

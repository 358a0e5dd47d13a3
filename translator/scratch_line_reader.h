#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/source_text_reader.h"

namespace translator {

// Reads the scratch file that pass one wrote: lines end with CR LF and a
// byte 26 ends the file. A line is read whole, whatever its length, since
// splitting one would corrupt the output.
class ScratchLineReader {
  public:
    explicit ScratchLineReader(std::unique_ptr<common::ByteSource> source);

    // False at the end of the file. The line has no line end.
    bool read_line(std::string& line);

  private:
    bool fill();

    std::unique_ptr<common::ByteSource> source_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
};

}  // namespace translator

#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace lsp {

// One message read from the client's stream, or why there is none.
struct Frame {
    enum class Kind {
        kMessage,    // body holds exactly Content-Length bytes
        kBadHeader,  // a header block without a usable Content-Length
        kEnd,        // the stream ended
    };
    Kind kind = Kind::kEnd;
    std::string body;
    std::string problem;  // for kBadHeader
};

// Reads the protocol's base framing: header lines ending in CR LF, an empty
// line, then the body. Whatever stands between messages and is no header
// (the rest of a body whose length was given too short, stray text) is
// skipped up to the next "Content-Length:", so that one bad message never
// costs the ones after it.
class MessageReader {
  public:
    // A body larger than this is refused and skipped rather than held.
    static constexpr std::size_t kLargestBody = std::size_t{64} << 20;

    explicit MessageReader(std::istream& in) : in_(in) {}

    Frame next();

  private:
    // The next header line without its line end; false at the end.
    bool read_line(std::string& line);

    std::istream& in_;
};

// Writes each message with its Content-Length header and flushes it, so
// the client sees a reply as soon as it is made.
class MessageWriter {
  public:
    explicit MessageWriter(std::ostream& out) : out_(out) {}

    void write(const std::string& body);

  private:
    std::ostream& out_;
};

}  // namespace lsp

/*
 * Splits the client's byte stream into length-prefixed messages and writes replies in the same
 * form. A call to next() discards lines until header_at finds a header, gathers a length until an
 * empty line, then takes the body by count and not by line. Only the stream's position lasts from
 * one call to the next, so the rest of a body cut short, or the body after a bad header block, is
 * left for the next call's search to skip.
 */
#include "lsp/message_framing.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "common/fold_case.h"

namespace lsp {
namespace {

constexpr std::string_view kLengthHeader = "content-length:";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Where a header begins in a line between messages: a Content-Length
// header anywhere (after the rest of a body given too short a length), or
// a line that is a header as a whole ("Content-Type: ..."), in any letter case.
std::size_t header_at(std::string_view line) {
    const std::string folded = common::fold_case(line);
    // The tail of a short-counted body shares a line with the next header: in "}Content-Length:
    // 20" the header is found at 1, and next() erases the brace before it.
    if (const std::size_t at = folded.find(kLengthHeader); at != std::string::npos) {
        return at;
    }
    // For "content-type: x" the name stops at 12, on the colon, so the line is a header; a line of
    // JSON stops at 0, on its brace, and is none.
    const std::size_t name_end = folded.find_first_not_of("abcdefghijklmnopqrstuvwxyz-");
    return name_end > 0 && name_end != std::string::npos && folded[name_end] == ':'
               ? 0
               : std::string::npos;
}

}  // namespace

bool MessageReader::read_line(std::string& line) {
    line.clear();
    char c = 0;
    while (in_.get(c)) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line += c;
    }
    // A last line without a line end still counts; false means the stream ended with nothing read.
    return !line.empty();
}

Frame MessageReader::next() {
    std::string line;
    bool in_header = false;
    bool has_length = false;
    std::string problem;
    std::size_t length = 0;
    while (read_line(line)) {
        if (!in_header) {
            // Between messages only a header may begin; anything before one
            // is the remains of a message already answered.
            const std::size_t at = header_at(line);
            if (at == std::string::npos) {
                continue;
            }
            line.erase(0, at);
            in_header = true;
        }
        if (line.empty()) {
            if (!has_length) {
                return {Frame::Kind::kBadHeader, "",
                        problem.empty() ? "no Content-Length" : problem};
            }
            Frame frame{Frame::Kind::kMessage, std::string(length, '\0'), ""};
            in_.read(frame.body.data(), static_cast<std::streamsize>(length));
            if (static_cast<std::size_t>(in_.gcount()) != length) {
                // The stream ended inside the body: the zero padding is cut off and what came is
                // left to the JSON parse.
                frame.body.resize(static_cast<std::size_t>(in_.gcount()));
            }
            return frame;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            problem = "a header line without ':'";
            continue;
        }
        if (!common::equals_folded(std::string_view(line).substr(0, colon + 1), kLengthHeader)) {
            continue;  // Content-Type and headers to come mean nothing here
        }
        const std::string_view value = trimmed(std::string_view(line).substr(colon + 1));
        const char* end = value.data() + value.size();
        std::size_t parsed = 0;
        const auto result = std::from_chars(value.data(), end, parsed);
        // from_chars stops at the first character that is no digit, so "12x" fails on the end
        // check, and a number too large for size_t fails on ec.
        if (value.empty() || result.ec != std::errc() || result.ptr != end) {
            problem = "Content-Length is not a number: '" + std::string(value) + "'";
            has_length = false;
        } else if (parsed > kLargestBody) {
            problem = "Content-Length " + std::string(value) + " is larger than the server takes";
            has_length = false;
        } else {
            // The last Content-Length of a block decides: a good one clears earlier problems, a
            // bad one drops an earlier length.
            length = parsed;
            has_length = true;
            problem.clear();
        }
    }
    // A stream that ends within a header block counts as ended, not as a bad header.
    return {};
}

void MessageWriter::write(const std::string& body) {
    out_ << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    out_.flush();
}

}  // namespace lsp

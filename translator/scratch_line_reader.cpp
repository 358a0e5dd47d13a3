/*
 * Splits a byte source into lines through a block buffer, refilling it when it runs out; a line
 * may span several blocks.
 */
#include "translator/scratch_line_reader.h"

#include <cstring>

namespace translator {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr char kTextEnd = 26;

}  // namespace

ScratchLineReader::ScratchLineReader(std::unique_ptr<common::ByteSource> source)
    : source_(std::move(source)), buffer_(kBlockSize) {}

bool ScratchLineReader::fill() {
    position_ = 0;
    filled_ = source_->read(buffer_.data(), buffer_.size());
    return filled_ > 0;
}

bool ScratchLineReader::read_line(std::string& line) {
    line.clear();
    bool started = false;
    for (;;) {
        if (position_ == filled_ && !fill()) {
            return started;
        }
        // Byte 26 ends the text only at the start of a line. The position stays on it, so further
        // calls also return false.
        if (!started && buffer_[position_] == kTextEnd) {
            return false;
        }
        started = true;
        const char* begin = buffer_.data() + position_;
        const auto* end = static_cast<const char*>(std::memchr(begin, '\n', filled_ - position_));
        if (end == nullptr) {
            line.append(begin, filled_ - position_);
            position_ = filled_;
            continue;
        }
        line.append(begin, static_cast<std::size_t>(end - begin));
        position_ += static_cast<std::size_t>(end - begin) + 1;
        // Tested on the assembled line, so a CR ending one block is still removed when its LF
        // opens the next.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return true;
    }
}

}  // namespace translator

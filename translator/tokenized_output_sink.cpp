#include "translator/tokenized_output_sink.h"

namespace translator {
namespace {

// Where the interpreter loads a program: a link holds this plus the offset
// in the file of the line it leads to.
constexpr std::size_t kLoadAddress = 0x126D;

std::string two_bytes(std::size_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

}  // namespace

TokenizedOutputSink::TokenizedOutputSink(common::TextFileWriter& file,
                                         const common::Dialect& dialect)
    : file_(file), tokenizer_(dialect) {
    file_.write_bytes(std::string(1, static_cast<char>(common::stored::kTokenizedFile)));
}

std::size_t TokenizedOutputSink::line(int, std::initializer_list<std::string_view> pieces) {
    text_.clear();
    for (const std::string_view piece : pieces) {
        text_ += piece;
    }
    const TokenizedLine tokenized = tokenizer_.tokenize(text_);
    offset_ += 2 + 2 + tokenized.bytes.size() + 1;
    file_.write_bytes(two_bytes(kLoadAddress + offset_));
    file_.write_bytes(two_bytes(tokenized.number));
    file_.write_bytes(tokenized.bytes);
    file_.write_bytes(std::string_view("\0", 1));
    return tokenized.listed_length - text_.size();
}

void TokenizedOutputSink::finish() {
    file_.write_bytes(std::string_view("\0\0", 2));
}

}  // namespace translator

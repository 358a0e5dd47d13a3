#pragma once

#include <cstddef>

#include "common/text_file_writer.h"
#include "translator/line_tokenizer.h"
#include "translator/output_sink.h"

namespace translator {

// The program as the interpreter's tokenized file: the byte 0xFF, then each
// line as the address of the next line, its number and its tokens closed
// by a 0 byte, then a 0 link; the file's closing byte 26 follows.
class TokenizedOutputSink : public OutputSink {
  public:
    TokenizedOutputSink(common::TextFileWriter& file, const common::Dialect& dialect);

    std::size_t line(int number, std::initializer_list<std::string_view> pieces) override;
    void finish() override;

  private:
    common::TextFileWriter& file_;
    LineTokenizer tokenizer_;
    std::size_t offset_ = 1;  // of the next line in the file
    std::string text_;        // the line being written, reused
};

}  // namespace translator

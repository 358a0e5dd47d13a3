#pragma once

#include "common/text_file_writer.h"
#include "translator/output_sink.h"

namespace translator {

// The program as a text file, each line as it goes out.
class TextOutputSink : public OutputSink {
  public:
    explicit TextOutputSink(common::TextFileWriter& file) : file_(file) {}

    std::size_t line(int, std::initializer_list<std::string_view> pieces) override {
        file_.write_line(pieces);
        return 0;
    }

  private:
    common::TextFileWriter& file_;
};

}  // namespace translator

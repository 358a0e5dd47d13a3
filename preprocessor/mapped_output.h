#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/source_map.h"
#include "common/text_file_writer.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/output_line_map.h"

namespace preprocessor {

// The output file, and, when a map is asked for, the record of where each
// line written came from.
class MappedOutput {
  public:
    MappedOutput(common::TextFileWriter& output, const ContextStack& contexts,
                 const HandledPlace& place)
        : output_(output), contexts_(contexts), place_(place) {}

    // Before the first line is written.
    void map_lines_into(common::SourceMap& map);
    // nullptr without a map.
    OutputLineMap* map() const { return map_.get(); }

    void write_line(const std::string& text) {
        output_.write_line(text);
        if (map_) {
            map_->add_line(place_.line(), calls_open(), text);
        }
    }
    // Only without a map, which counts the LFs of the text: fill writes the
    // line of that length, and may overwrite the spare bytes after it.
    template <typename Fill>
    void write_line_in_place(std::size_t length, std::size_t spare, const Fill& fill) {
        output_.write_line_in_place(length, spare, fill);
    }

    // The macro calls whose expansion the line being handled stands in,
    // innermost first. Only with a map.
    std::vector<common::MacroCall> calls_open() const;

  private:
    common::TextFileWriter& output_;
    const ContextStack& contexts_;
    const HandledPlace& place_;
    std::unique_ptr<OutputLineMap> map_;
};

}  // namespace preprocessor

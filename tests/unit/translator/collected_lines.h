#pragma once

// Pass two's lines kept in memory, as a second sink beside the text file.
#include <string>
#include <vector>

#include "translator/output_sink.h"

namespace translator {

struct CollectedLines : OutputSink {
    struct Line {
        int number;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines;

    std::size_t line(int number, std::initializer_list<std::string_view> pieces) override {
        std::string text;
        for (std::string_view piece : pieces) {
            text += piece;
        }
        lines.push_back({number, std::move(text)});
        return 0;
    }
};

}  // namespace translator

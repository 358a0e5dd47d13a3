#include "lsp/cp437.h"

#include <gtest/gtest.h>

#include "lsp/line_columns.h"

namespace lsp {
namespace {

TEST(Cp437, EveryByteComesBackFromItsCharacter) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    bool unmappable = true;
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all), &unmappable), all);
    EXPECT_FALSE(unmappable);
    EXPECT_EQ(cp437_to_utf8("\x82\xe1\xfb"), "\xc3\xa9\xc3\x9f\xe2\x88\x9a");  // é ß √
}

TEST(Cp437, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    bool unmappable = false;
    // € (U+20AC), an emoji beyond the BMP, and a stray continuation byte.
    EXPECT_EQ(utf8_to_cp437("A\xe2\x82\xac"
                            "B\xf0\x9f\x98\x80"
                            "C\x80",
                            &unmappable),
              "A?B?C?");
    EXPECT_TRUE(unmappable);
}

TEST(Cp437, ColumnsCountTheAgreedUnits) {
    const LineColumns line = LineColumns::of_bytes(
        "\x82\xfb"
        "X");  // é √ X: 2 and 3 UTF-8 bytes
    EXPECT_EQ(line.column_of_byte(2, PositionEncoding::kUtf16), 2);
    EXPECT_EQ(line.column_of_byte(2, PositionEncoding::kUtf32), 2);
    EXPECT_EQ(line.column_of_byte(2, PositionEncoding::kUtf8), 5);
    EXPECT_EQ(line.byte_of_column(5, PositionEncoding::kUtf8), 2u);
    // Inside a character: its end; past the line: the line's end.
    EXPECT_EQ(line.byte_of_column(1, PositionEncoding::kUtf8), 1u);
    EXPECT_EQ(line.byte_of_column(40, PositionEncoding::kUtf16), 3u);
    EXPECT_TRUE(line.unmappable().empty());
}

}  // namespace
}  // namespace lsp

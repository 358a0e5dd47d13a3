// The line tokenizer on arbitrary text: it never fails, and a line of
// printable characters comes out as bytes that the importer's reader of
// tokenized files lists back under the same number. (A listing need not
// tokenize to the same bytes again: LIST puts blanks after keywords.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/dialect.h"
#include "fuzz/fuzz_support.h"
#include "importer/tokenized_program.h"
#include "translator/line_tokenizer.h"

namespace {

bool printable(std::string_view text) {
    for (const char c : text) {
        if (c < ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

std::string two_bytes(unsigned value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

// The line as the only line of a tokenized file.
std::string file_of(const translator::TokenizedLine& line) {
    const std::size_t next = 1 + 4 + line.bytes.size() + 1;
    return "\xFF" + two_bytes(0x126D + static_cast<unsigned>(next)) + two_bytes(line.number) +
           line.bytes + std::string("\0\0\0", 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const translator::LineTokenizer tokenizer(common::gw_basic());
    const std::string line = "10 " + std::string(text);
    const translator::TokenizedLine tokenized = tokenizer.tokenize(line);
    fuzz::check(tokenized.number == 10, "the line number lost");
    if (!printable(text)) {
        return 0;
    }
    importer::BasicProgram program;
    try {
        program = importer::read_tokenized_program(file_of(tokenized));
    } catch (const importer::ProgramFormatError&) {
        fuzz::fail("a tokenized line that the reader refuses");
    }
    fuzz::check(program.lines.size() == 1 && program.lines.front().number == 10,
                "a tokenized line read back as other lines");
    return 0;
}

// The reader of tokenized program files on arbitrary bytes: it either
// refuses them with a ProgramFormatError or gives lines in rising order of
// their numbers, each listed as text without a NUL; and each line, mended
// for kirn, holds no byte that would break its translated line, or is
// refused.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "importer/kirn_guards.h"
#include "importer/line_breaking_bytes.h"
#include "importer/tokenized_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    importer::BasicProgram program;
    try {
        program = importer::read_tokenized_program(bytes);
    } catch (const importer::ProgramFormatError&) {
        return 0;
    }
    int previous = -1;
    for (const importer::ProgramLine& line : program.lines) {
        fuzz::check(line.number > previous, "line numbers that do not rise");
        fuzz::check(line.text.find('\0') == std::string_view::npos, "a NUL in a listed line");
        const importer::MendedText mended = importer::mend_line_breaking_bytes(line.text);
        bool breaks = false;
        for (const char c : mended.text) {
            breaks = breaks || importer::breaks_translated_line(c);
        }
        fuzz::check(!breaks || !mended.errors.empty(), "a mended line that breaks");
        previous = line.number;
    }
    return 0;
}

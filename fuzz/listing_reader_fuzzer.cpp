// The listing reader on arbitrary bytes: whatever it is given, the program
// it reads has its lines in rising order of their numbers, each number in
// the interpreter's range, each text free of line ends; and the text of a
// program it read, listed again, reads back to the same program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "importer/listing_reader.h"

namespace {

std::string listed(const importer::BasicProgram& program) {
    std::string text;
    for (const importer::ProgramLine& line : program.lines) {
        text += std::to_string(line.number) + " " + line.text + "\r\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const importer::Listing listing = importer::read_listing(bytes);
    int previous = -1;
    for (const importer::ProgramLine& line : listing.program.lines) {
        fuzz::check(line.number > previous && line.number <= 65529, "line numbers out of order");
        fuzz::check(line.text.find_first_of("\r\n") == std::string::npos, "a line end in a line");
        previous = line.number;
    }
    if (!listing.errors.empty()) {
        return 0;
    }
    const importer::Listing again = importer::read_listing(listed(listing.program));
    fuzz::check(again.errors.empty(), "a listing of a program read is refused");
    fuzz::check(again.program.lines.size() == listing.program.lines.size(),
                "a listing of a program read gives other lines");
    for (std::size_t i = 0; i < again.program.lines.size(); ++i) {
        fuzz::check(again.program.lines[i].number == listing.program.lines[i].number &&
                        again.program.lines[i].text == listing.program.lines[i].text,
                    "a listing of a program read gives other lines");
    }
    return 0;
}

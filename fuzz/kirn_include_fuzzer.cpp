// A whole kirn run through the chain on arbitrary bytes as an include file,
// read once in place and once from the queue, numbered as the bytes choose.
// Text after a byte 26 in it (which ends the include file's text) goes on in
// the input file after both include lines.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::check_kirn_run(
        {{"PROG.P", "+LIB\r\n-LIB\r\n" + fuzz::text_after_end_byte(bytes)}, {"LIB.INC", bytes}},
        fuzz::numbering_chosen_by(bytes));
    return 0;
}

// The chain of mkbas and the language server on arbitrary bytes, as a macro
// source and as a structured source. Text after a byte 26 in them (which
// ends their text) is the library or the include file they read first.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string second_file = fuzz::text_after_end_byte(bytes);
    fuzz::check_chain_run({{"PROG.M", "library LIB\r\n" + bytes}, {"LIB.ML", second_file}});
    fuzz::check_chain_run({{"PROG.P", "+LIB.INC\r\n" + bytes}, {"LIB.INC", second_file}});
    return 0;
}

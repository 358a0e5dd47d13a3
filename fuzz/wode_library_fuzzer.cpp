// A whole wode run on arbitrary bytes as a macro library. Text after a byte
// 26 in it (which ends the library's text) goes on in the macro source after
// its library line, so that it can call what the library defines. The map
// is made as the chain makes it for inputs of even length.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::check_wode_run(
        {{"PROG.M", "library LIB\r\n" + fuzz::text_after_end_byte(bytes)}, {"LIB.ML", bytes}},
        fuzz::wode_record_chosen_by(bytes));
    return 0;
}

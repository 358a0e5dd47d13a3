// Whole kirn and wode runs on disk, on arbitrary bytes as the main source
// with an include file (kirn) or a library (wode) of the text after a byte
// 26: what only real files show (staged and temporary files gone, no file
// descriptor left open). The other whole-run targets run in memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string second_file = fuzz::text_after_end_byte(bytes);
    fuzz::check_kirn_run_on_disk({{"PROG.P", bytes}, {"LIB.INC", second_file}});
    fuzz::check_wode_run_on_disk({{"PROG.M", bytes}, {"LIB.ML", second_file}});
    return 0;
}

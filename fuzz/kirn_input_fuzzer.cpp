// A whole kirn run on arbitrary bytes as the input file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::check_kirn_run({{"PROG.P", std::string(reinterpret_cast<const char*>(data), size)}});
    return 0;
}

// A whole wode run, its core as the chain starts it, on arbitrary bytes as
// the macro source.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::check_wode_run({{"PROG.M", std::string(reinterpret_cast<const char*>(data), size)}});
    return 0;
}

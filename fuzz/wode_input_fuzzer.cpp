// A whole wode run, its core as the chain starts it, on arbitrary bytes as
// the macro source; the map made as the chain makes it for inputs of even
// length.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::WodeRecord record = fuzz::wode_record_chosen_by(bytes);
    fuzz::check_wode_run({{"PROG.M", std::move(bytes)}}, record);
    return 0;
}

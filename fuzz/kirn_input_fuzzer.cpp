// A whole kirn run through the chain on arbitrary bytes as the input file,
// with every line numbered or (for an input of odd length) target-only
// numbering.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const translator::Numbering numbering = fuzz::numbering_chosen_by(bytes);
    fuzz::check_kirn_run({{"PROG.P", std::move(bytes)}}, numbering);
    return 0;
}

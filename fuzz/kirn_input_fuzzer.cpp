// Whole kirn runs on arbitrary bytes as the input file, with and without
// target-only numbering.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/whole_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<fuzz::InputFile> inputs{
        {"PROG.P", std::string(reinterpret_cast<const char*>(data), size)}};
    fuzz::check_kirn_run(inputs);
    fuzz::check_kirn_run(inputs, translator::Numbering::kTargetsOnly);
    return 0;
}

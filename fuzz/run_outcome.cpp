/*
 * Judges a finished run by its status, last words and files left, set against the inputs it was
 * given. The checks go in order and the first that fails ends the process, so a message names only
 * the first broken property.
 */
#include "fuzz/run_outcome.h"

#include <algorithm>

#include "fuzz/fuzz_support.h"

namespace fuzz {

bool is_input(const std::vector<InputFile>& inputs, const std::string& name) {
    return std::any_of(inputs.begin(), inputs.end(),
                       [&name](const InputFile& input) { return input.name == name; });
}

void check_outcome(const Outcome& outcome, const std::vector<InputFile>& inputs,
                   const ProgramFiles& program) {
    check(outcome.status >= 0 && outcome.status <= 2, "exit status outside 0 to 2");
    for (const InputFile& input : inputs) {
        const auto found = outcome.files.find(input.name);
        if (found == outcome.files.end() || found->second != input.bytes) {
            fail("input file " + input.name + " changed");
        }
    }
    for (const auto& [name, bytes] : outcome.files) {
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined.
        const bool expected = is_input(inputs, name) || name == program.output ||
                              (program.listing != nullptr && name == program.listing);
        if (!expected) {
            fail("the run left the file " + name);
        }
    }
    const bool done = outcome.last_words == program.done_words;
    check(done == (outcome.status == 0), "DONE! and exit status 0 disagree");
    // An input of the output's name is there even if the run wrote nothing, so its presence would
    // prove nothing about DONE!.
    if (!is_input(inputs, program.output)) {
        check((outcome.files.count(program.output) > 0) == done,
              "an output without DONE!, or DONE! without one");
    }
    if (program.listing != nullptr && !is_input(inputs, program.listing)) {
        const bool listing_left = outcome.files.count(program.listing) > 0;
        check(!done || !listing_left, "a listing left after a clean run");
        // Status 1 passes both checks with or without a listing.
        check(outcome.status != 2 || !listing_left, "a listing left after a file-system failure");
    }
}

}  // namespace fuzz

/*
 * Queues requested names and turns them, one per call of start_next, into contexts on the stack.
 */
#include "preprocessor/subroutine_pass.h"

#include "preprocessor/context_factories.h"

namespace preprocessor {

void SubroutinePass::request(const std::string& name) {
    if (requests_.request(name, place_.line()) && output_.map() != nullptr) {
        output_.map()->note_request(output_.calls_open());
    }
}

bool SubroutinePass::start_next() {
    if (requests_.all_taken()) {
        return false;
    }
    // Taken first, as the last_taken calls below speak of this request; its place then serves the
    // error report and called_at.
    const std::string& name = requests_.take_next();
    place_.set(requests_.last_taken_place());
    const auto first_body_line = macros_.look_up(name);
    if (!first_body_line) {
        // An unknown name ends the pass, even if further requests wait.
        errors_.report({"subroutine-not-found", {name}});
        return false;
    }
    if (output_.map() != nullptr) {
        output_.map()->start_subroutine(requests_.last_taken_index());
    }
    Context subroutine = subroutine_context(*first_body_line, main_input_);
    subroutine.macro_first_line = *first_body_line;
    subroutine.called_at = place_.line();
    contexts_.push(std::move(subroutine));
    return true;
}

}  // namespace preprocessor

/*
 * Splits the rest of a $if line into operand, operator and operand, and sets the switch from an
 * exact, case-sensitive comparison.
 */
#include "preprocessor/conditional_directives.h"

#include <string>

namespace preprocessor {
namespace {

bool is_operator(const std::string& word) {
    return word == "=" || word == "#" || word == "<>";
}

}  // namespace

void evaluate_condition(CurrentLine& line, OutputSwitch& output_switch, ErrorReporter& errors) {
    std::string left = next_word(line);
    std::string op;
    std::string right;
    if (is_operator(left)) {
        op = std::move(left);
        // A moved-from string has no guaranteed value; clearing makes it the empty operand.
        left.clear();
        right = next_word(line);
    } else {
        std::string word = next_word(line);
        // Here right stays empty, so a bare "$if" compares two empty words and switches output
        // off.
        if (word.empty()) {
            op = "<>";  // a lone operand is tested for being non-empty
        } else {
            op = std::move(word);
            right = next_word(line);
        }
    }
    if (op == "=") {
        output_switch.set(left == right);
    } else if (op == "#" || op == "<>") {
        output_switch.set(left != right);
    } else {
        errors.report({"illegal-operator", {op}});
    }
}

}  // namespace preprocessor

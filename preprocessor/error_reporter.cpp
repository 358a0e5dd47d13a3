#include "preprocessor/error_reporter.h"

namespace preprocessor {

void ErrorReporter::report(std::string_view message) {
    ++count_;
    std::string line = "ERR# " + std::to_string(count_) + " (";
    line += message;
    line += ')';
    console_.print_line(line);
}

namespace messages {
namespace {

std::string enclosed(std::string_view before, std::string_view item, std::string_view after) {
    std::string text(before);
    text += item;
    text += after;
    return text;
}

}  // namespace

std::string macro_not_defined(std::string_view name) {
    return enclosed("MACRO (", name, ") NOT DEFINED.");
}

std::string illegal_operator(std::string_view op) {
    return enclosed("ILLEGAL OPERATOR(", op, ")");
}

std::string library_not_found(std::string_view file_name) {
    return enclosed("LIBRARY (", file_name, ") NOT FOUND!");
}

std::string subroutine_not_found(std::string_view name) {
    return enclosed("SUBROUTINE (", name, ") NOT FOUND!");
}

std::string library_is_output(std::string_view file_name) {
    return enclosed("LIBRARY (", file_name, ") IS THE OUTPUT FILE!");
}

std::string macro_nested_too_deeply(std::string_view name) {
    return enclosed("MACRO (", name, ") NESTED TOO DEEPLY.");
}

std::string library_nested_too_deeply(std::string_view file_name) {
    return enclosed("LIBRARY (", file_name, ") NESTED TOO DEEPLY.");
}

std::string macro_expands_too_far(std::string_view name, std::size_t most_calls) {
    return enclosed("MACRO (", name,
                    ") CALLS MORE THAN " + std::to_string(most_calls) + " MACROS FOR ONE LINE.");
}

std::string line_expands_too_far(std::size_t most_characters) {
    return "ONE LINE EXPANDS INTO MORE THAN " + std::to_string(most_characters) + " CHARACTERS.";
}

std::string expansion_too_long(std::size_t longest) {
    return "LINE LONGER THAN " + std::to_string(longest) + " CHARACTERS AFTER SUBSTITUTION.";
}

}  // namespace messages
}  // namespace preprocessor

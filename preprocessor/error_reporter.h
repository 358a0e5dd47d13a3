#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"

namespace preprocessor {

// Report error: counts the error and prints "ERR#", the count and the
// message in parentheses. The count does not wrap, so a run with errors can
// never end as if it had none.
class ErrorReporter {
  public:
    explicit ErrorReporter(common::Console& console) : console_(console) {}

    void report(std::string_view message);
    std::uint64_t count() const { return count_; }

  private:
    common::Console& console_;
    std::uint64_t count_ = 0;
};

// The texts of every error message, in one place.
namespace messages {

std::string macro_not_defined(std::string_view name);
std::string illegal_operator(std::string_view op);
std::string library_not_found(std::string_view file_name);
std::string subroutine_not_found(std::string_view name);
// A library line that names the file being written.
std::string library_is_output(std::string_view file_name);
// A push beyond the capacity of the context stack.
std::string macro_nested_too_deeply(std::string_view name);
std::string library_nested_too_deeply(std::string_view file_name);
std::string expansion_too_long(std::size_t longest);
std::string line_expands_too_far(std::size_t most_characters);
std::string macro_expands_too_far(std::string_view name, std::size_t most_calls);

}  // namespace messages

}  // namespace preprocessor

#pragma once

#include <stdexcept>

namespace debugger {

// A request that is answered with an error: the text is for the user.
class RequestRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace debugger

#pragma once

#include <string>

namespace debugger {

// A folder of the session's own under the system's temporary folder, for
// the translated program: removed with everything in it when it goes.
class SessionFolder {
  public:
    SessionFolder();  // throws std::runtime_error when none can be made
    ~SessionFolder();
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace debugger

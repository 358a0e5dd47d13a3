#pragma once

#include <string>
#include <vector>

namespace fuzz {

// Ends the process with the message when a property of a run does not hold,
// so that libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const std::string& message);

inline void check(bool holds, const char* message) {
    if (!holds) {
        fail(message);
    }
}

// The folder that whole-program targets run in: created on first use and
// made the current directory, removed when the process exits.
class RunDirectory {
  public:
    static RunDirectory& enter();

    void write_file(const std::string& name, const std::string& bytes) const;
    std::string read_file(const std::string& name) const;
    bool holds(const std::string& name) const;
    // Every entry, dot files included, sorted.
    std::vector<std::string> names() const;
    // Removes every entry, so that the next run starts in an empty folder.
    void clear() const;

  private:
    explicit RunDirectory(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

// How many file descriptors the process holds open right now.
int open_descriptor_count();

}  // namespace fuzz

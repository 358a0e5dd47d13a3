#pragma once

#include "common/file_system.h"

namespace common {

// The file system of a command-line run: "-" names standard input when
// read and standard output when written, as for any command-line tool;
// every other name goes to the file system beneath. What goes to standard
// output is held until the run keeps it, so a failed run writes nothing
// there either.
class StandardStreams : public FileSystem {
  public:
    explicit StandardStreams(FileSystem& beneath) : beneath_(beneath) {}

    static constexpr const char* kName = "-";
    static bool names_a_stream(const std::string& name) { return name == kName; }

    bool present(const std::string& name) const override;
    bool exists(const std::string& name) const override;
    NameKind kind_of(const std::string& name) const override;
    bool same_file(const std::string& first, const std::string& second) const override;
    std::unique_ptr<ByteSource> open(const std::string& name) const override;
    std::unique_ptr<OutputFile> create(const std::string& name) override;

  private:
    FileSystem& beneath_;
};

}  // namespace common

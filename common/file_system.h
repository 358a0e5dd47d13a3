#pragma once

#include <memory>
#include <string>

#include "common/source_text_reader.h"
#include "common/text_file_writer.h"

namespace common {

// What happens to a file that already bears the name of an output that the
// run abandons: creating the output would have replaced it, so it may go.
enum class ExistingFile { kKeep, kRemove };

// A file being written: it bears its real name only once committed, so a
// run never leaves a partial file under that name.
class OutputFile {
  public:
    virtual ~OutputFile() = default;
    virtual TextFileWriter& writer() = 0;
    // Closes the file, still without its real name: whatever can fail in
    // writing it has failed by then, so that several files can be given
    // their names together. Throws FileSystemError, after discarding it.
    virtual void finish() { writer().close(); }
    // Finishes the file and gives it its real name. Throws FileSystemError.
    virtual void commit() = 0;
    // Throws away what was written; never throws.
    virtual void discard(ExistingFile existing) = 0;
};

// What bears a name that a run may write: nothing, a file, a folder, or
// something else (a device, a pipe, standard output), which writing goes
// through and never replaces.
enum class NameKind { kNothing, kFile, kFolder, kOther };

// Everything a run does with files goes through here: the disk for the
// programs, a map in memory for tests and fuzzing.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // The existence test: a file of that name holding at least one byte. A
    // folder counts as present, so that reading it fails with the system's
    // own reason instead of a misleading "cannot open".
    virtual bool present(const std::string& name) const = 0;
    // Whether anything bears the name, empty or not: an empty file, a pipe
    // or a device, which present() passes over.
    virtual bool exists(const std::string& name) const { return present(name); }
    // What bears the name, a symbolic link followed. By default what
    // exists() sees is a file.
    virtual NameKind kind_of(const std::string& name) const {
        return exists(name) ? NameKind::kFile : NameKind::kNothing;
    }
    // True when both names lead to the same file.
    virtual bool same_file(const std::string& first, const std::string& second) const = 0;
    // Throws FileSystemError when the file cannot be read.
    virtual std::unique_ptr<ByteSource> open(const std::string& name) const = 0;
    // Starts an output file. Throws FileSystemError.
    virtual std::unique_ptr<OutputFile> create(const std::string& name) = 0;
};

// Every byte of a file. Throws FileSystemError when it cannot be read.
std::string whole_file(const FileSystem& files, const std::string& name);

}  // namespace common

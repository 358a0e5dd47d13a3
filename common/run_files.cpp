/*
 * Holds the files of a run in one slot per FileRole from creation until they are committed or
 * discarded. Keeping or dropping empties the slot's file pointer, so a slot with a file is one
 * still pending, and the destructor discards just those.
 */
#include "common/run_files.h"

#include <algorithm>

namespace common {

RunFiles::~RunFiles() {
    for (Written& written : written_) {
        if (written.file) {
            written.file->discard(ExistingFile::kKeep);
        }
    }
}

TextFileWriter& RunFiles::create(FileRole role, const std::string& name) {
    Written& written = slot(role);
    // When this throws, the slot still has its former file and name.
    written.file = files_.create(name);
    written.name = name;
    if (role == FileRole::kMap || role == FileRole::kDependencies) {
        written.file->writer().set_line_ends(LineEnds::kUnix);
    }
    return written.file->writer();
}

// The role must have a file being written, since the pointer is used unchecked; keep_all tests for
// it before calling.
void RunFiles::keep(FileRole role) {
    // Out of the slot first: a failed commit has already discarded the file.
    const std::unique_ptr<OutputFile> file = std::move(slot(role).file);
    file->commit();
}

void RunFiles::keep_all() {
    // A file that fails here is discarded; the others stay staged, for the
    // caller to drop or for the destructor to discard.
    for (Written& written : written_) {
        if (written.file) {
            written.file->finish();
        }
    }
    // Commits follow the order of FileRole, the output first; if one throws, the roles before it
    // already bear their real names.
    for (std::size_t role = 0; role < kRoles; ++role) {
        if (written_[role].file) {
            keep(static_cast<FileRole>(role));
        }
    }
}

void RunFiles::drop(FileRole role, ExistingFile existing) {
    Written& written = slot(role);
    if (!written.file) {
        return;
    }
    // Removal is weakened to keeping for a file the run reads, or one that removable_ turns down;
    // the staged file is discarded either way.
    if (is_read(written.name) || (removable_ && !removable_(written.name))) {
        existing = ExistingFile::kKeep;
    }
    written.file->discard(existing);
    written.file.reset();
}

bool RunFiles::is_read(const std::string& name) const {
    return std::any_of(read_.begin(), read_.end(),
                       [&](const std::string& read) { return files_.same_file(read, name); });
}

std::optional<FileRole> RunFiles::written_as(const std::string& name) const {
    for (std::size_t role = 0; role < kRoles; ++role) {
        const Written& written = written_[role];
        // The name stays in the slot after keep or drop, so it counts only while a file is there.
        if (written.file && files_.same_file(name, written.name)) {
            return static_cast<FileRole>(role);
        }
    }
    return std::nullopt;
}

}  // namespace common

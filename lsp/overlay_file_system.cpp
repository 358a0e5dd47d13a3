/*
 * Layers three sources of files: what a run wrote in memory, then the open documents, then the
 * disk. Lookups go through them in that order and the first that knows the path answers, while
 * output goes to memory alone. Memory and documents are keyed by absolute path, so a relative and
 * an absolute name meet in the same file.
 */
#include "lsp/overlay_file_system.h"

#include <iterator>

#include "common/file_system_error.h"
#include "common/source_text_reader.h"
#include "lsp/file_uri.h"

namespace lsp {

void OverlayFileSystem::put(const std::string& name, std::string bytes) {
    written_.put(absolute_path(name), std::move(bytes));
}

std::string OverlayFileSystem::bytes(const std::string& name) const {
    try {
        return common::whole_file(*this, name);
    } catch (const common::FileSystemError&) {
        // A file that cannot be read gives the same result as an empty one; use present() to ask
        // whether it is there.
        return {};
    }
}

bool OverlayFileSystem::present(const std::string& name) const {
    const std::string path = absolute_path(name);
    if (written_.holds(path)) {
        return written_.present(path);
    }
    if (const Document* document = documents_.find(path)) {
        // An open document counts as present only when it holds bytes, whatever the disk has under
        // that path.
        return !document->text.bytes().empty();
    }
    return disk_.present(name);
}

bool OverlayFileSystem::same_file(const std::string& first, const std::string& second) const {
    const std::string first_path = absolute_path(first);
    const std::string second_path = absolute_path(second);
    if (first_path == second_path) {
        return true;
    }
    // A file in memory is no other file; open documents are files of the
    // disk too, and may be reached through links.
    if (written_.holds(first_path) || written_.holds(second_path)) {
        return false;
    }
    return disk_.same_file(first, second);
}

std::unique_ptr<common::ByteSource> OverlayFileSystem::open(const std::string& name) const {
    const std::string path = absolute_path(name);
    if (written_.holds(path)) {
        return written_.open(path);
    }
    if (const Document* document = documents_.find(path)) {
        return common::string_source(document->text.bytes());
    }
    return disk_.open(name);
}

std::unique_ptr<common::OutputFile> OverlayFileSystem::create(const std::string& name) {
    return written_.create(absolute_path(name));
}

}  // namespace lsp

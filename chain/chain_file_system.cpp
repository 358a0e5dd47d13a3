/*
 * Sends each call to memory or to the file system beneath, depending on whether the name is the
 * one kept in memory. Calls for that name are passed on as in_memory_, not as the caller spelled
 * it, so that what was created under one spelling is found under another.
 */
#include "chain/chain_file_system.h"

#include <filesystem>

namespace chain {

bool ChainFileSystem::is_in_memory(const std::string& name) const {
    namespace fs = std::filesystem;
    // Compares text only, without a look at the disk: ./GAME.P matches GAME.P.
    return fs::path(name).lexically_normal() == fs::path(in_memory_).lexically_normal();
}

bool ChainFileSystem::present(const std::string& name) const {
    return is_in_memory(name) ? memory_.present(in_memory_) : beneath_.present(name);
}

common::NameKind ChainFileSystem::kind_of(const std::string& name) const {
    if (is_in_memory(name)) {
        return memory_.holds(in_memory_) ? common::NameKind::kFile : common::NameKind::kNothing;
    }
    return beneath_.kind_of(name);
}

bool ChainFileSystem::same_file(const std::string& first, const std::string& second) const {
    const bool first_in_memory = is_in_memory(first);
    // With at least one name in memory the answer is known here: the two are the same only if both
    // are.
    if (first_in_memory || is_in_memory(second)) {
        return first_in_memory && is_in_memory(second);
    }
    return beneath_.same_file(first, second);
}

std::unique_ptr<common::ByteSource> ChainFileSystem::open(const std::string& name) const {
    return is_in_memory(name) ? memory_.open(in_memory_) : beneath_.open(name);
}

std::unique_ptr<common::OutputFile> ChainFileSystem::create(const std::string& name) {
    return is_in_memory(name) ? memory_.create(in_memory_) : beneath_.create(name);
}

}  // namespace chain

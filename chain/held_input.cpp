/*
 * Answers for the standard stream name from a copy read once by the constructor and hands the
 * other names to the file system beneath.
 */
#include "chain/held_input.h"

#include "common/standard_streams.h"

namespace chain {
HeldInput::HeldInput(common::FileSystem& beneath) : beneath_(beneath) {
    held_.put(common::StandardStreams::kName,
              common::whole_file(beneath, common::StandardStreams::kName));
}

bool HeldInput::present(const std::string& name) const {
    return common::StandardStreams::names_a_stream(name) || beneath_.present(name);
}

bool HeldInput::exists(const std::string& name) const {
    return common::StandardStreams::names_a_stream(name) || beneath_.exists(name);
}

common::NameKind HeldInput::kind_of(const std::string& name) const {
    return beneath_.kind_of(name);
}

bool HeldInput::same_file(const std::string& first, const std::string& second) const {
    return beneath_.same_file(first, second);
}

std::unique_ptr<common::ByteSource> HeldInput::open(const std::string& name) const {
    // The copy is stored under kName, so a stream name is looked up there; beneath, standard input
    // is already used up.
    return common::StandardStreams::names_a_stream(name) ? held_.open(name) : beneath_.open(name);
}

std::unique_ptr<common::OutputFile> HeldInput::create(const std::string& name) {
    // Writing to a stream name goes beneath and leaves the held input as it was.
    return beneath_.create(name);
}

}  // namespace chain

/*
 * Remembers label definitions in the order they were added and answers two questions about them:
 * which ones are shadowed by another of the same name, and which name a misspelt reference may
 * have meant. The label table decides which duplicate a jump reaches; this code only matches that
 * answer back to a place in the source.
 */
#include "translator/label_definitions.h"

#include <algorithm>
#include <unordered_map>

#include "common/edit_distance.h"

namespace translator {

void LabelDefinitions::add(std::string name, int line_number, common::SourceLine place) {
    definitions_.push_back({std::move(name), line_number, place});
}

// The pointer leads into the vector, so a later add may invalidate it.
const LabelDefinitions::Definition* LabelDefinitions::one_edit_from(std::string_view name) const {
    const auto found = std::find_if(definitions_.begin(), definitions_.end(),
                                    [name](const Definition& definition) {
                                        return common::one_edit_apart(definition.name, name);
                                    });
    return found != definitions_.end() ? &*found : nullptr;
}

void LabelDefinitions::warn_of_duplicates(const LabelTable& labels,
                                          common::DiagnosticEngine& engine,
                                          const common::SourcePlaces& places) const {
    // Each definition is an entry of the table too.
    if (!labels.has_duplicate_names()) {
        return;
    }
    std::unordered_map<std::string, int> count;
    for (const Definition& definition : definitions_) {
        ++count[definition.name];
    }
    // In source order, so that the warnings read as the source does.
    for (const Definition& definition : definitions_) {
        if (count[definition.name] < 2) {
            continue;
        }
        // The table gives only a line number, so the definition is found again by name and number.
        // With "loop" at 10 and 40 and a lookup giving 40, the warning goes to 10 and its note to
        // 40.
        const std::optional<int> reached = labels.find(definition.name);
        const auto target =
            std::find_if(definitions_.begin(), definitions_.end(), [&](const Definition& other) {
                return other.name == definition.name && reached && other.line_number == *reached;
            });
        if (target == definitions_.end() || &*target == &definition) {
            continue;  // the definition that jumps reach is not the duplicate
        }
        engine.report(places.location(definition.place), {"duplicate-label", {definition.name}},
                      {{places.location(target->place),
                        common::message_text({"duplicate-label-reached", {definition.name}})}});
    }
}

}  // namespace translator

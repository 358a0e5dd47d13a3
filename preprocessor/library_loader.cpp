/*
 * Turns the word of a library line into a new file context on top of the stack, after checks that
 * each leave the stack untouched when they fail.
 */
#include "preprocessor/library_loader.h"

#include <optional>

#include "common/include_search.h"
#include "common/path_extension.h"
#include "preprocessor/context_factories.h"

namespace preprocessor {

void LibraryLoader::open(const std::string& word) {
    if (word.empty()) {
        return;
    }
    const std::string name = common::with_default_extension(word, common::kLibraryExtension);
    if (!libraries_.present(name)) {
        errors_.report({"library-not-found", {name}});
        return;
    }
    if (const std::optional<common::FileRole> role = libraries_.written_as(name)) {
        errors_.report(messages::library_is_written(name, *role));
        return;
    }
    // Unlike the errors above, this ends the run: a library naming itself would otherwise nest
    // without end.
    if (contexts_.full()) {
        stop_.stop_with({"library-nested-too-deeply", {name, contexts_.capacity()}});
        return;
    }
    contexts_.push(library_context(libraries_.open(name), contexts_.top()));
    const std::string found = libraries_.found(name);
    // The top is now the library's own context; its number must be set before its first line is
    // read, since places are built from it.
    contexts_.top().input_file_number = place_.add_file(found);
    if (output_.map() != nullptr) {
        output_.map()->note_file(contexts_.top().input_file_number, found);
    }
}

}  // namespace preprocessor

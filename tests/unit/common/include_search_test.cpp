// The one search for include files and libraries: beside the naming file,
// then from the start folder, then the search folders in order.
#include "common/include_search.h"

#include <gtest/gtest.h>

#include "common/memory_file_system.h"

namespace common {
namespace {

TEST(IncludeSearch, TakesTheFirstPlaceThatHoldsTheName) {
    const std::vector<std::string> folders = {"lib", "more/"};
    const struct {
        std::vector<std::string> present;
        std::string name;
        std::string beside;
        std::optional<std::string> found;
    } cases[] = {
        {{"game/P.INC", "P.INC", "lib/P.INC"}, "P.INC", "game", "game/P.INC"},
        {{"P.INC", "lib/P.INC"}, "P.INC", "game", "P.INC"},
        {{"P.INC", "lib/P.INC"}, "P.INC", "", "P.INC"},
        {{"lib/P.INC", "more/P.INC"}, "P.INC", "game", "lib/P.INC"},
        {{"more/P.INC"}, "P.INC", "", "more/P.INC"},
        // Candidates beside and in folders come out lexically normal, the
        // name itself as written.
        {{"P.INC"}, "../P.INC", "game", "P.INC"},
        {{"game/../P.INC"}, "game/../P.INC", "", "game/../P.INC"},
        {{"/abs/P.INC", "game/abs/P.INC"}, "/abs/P.INC", "game", "/abs/P.INC"},
        {{"game/P.INC"}, "/abs/P.INC", "game", std::nullopt},
        {{}, "P.INC", "game", std::nullopt},
    };
    for (const auto& c : cases) {
        MemoryFileSystem files;
        for (const std::string& name : c.present) {
            files.put(name, "x");
        }
        EXPECT_EQ(find_include(files, c.name, {c.beside, folders}), c.found)
            << c.name << " beside '" << c.beside << "'";
    }
}

}  // namespace
}  // namespace common

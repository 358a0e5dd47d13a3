// The warning names that -Wno-NAME takes, against the manual pages that
// show each warning with its name.
#include "common/warnings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace common {
namespace {

// Every NAME of "\-Wno\-NAME" in a page, its escaped hyphens read as such.
std::set<std::string> names_in_page(const std::string& page) {
    std::ifstream file(std::string(MAN_PAGES_DIR) + "/" + page);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << page;
    // Read by hand: <regex> trips a false maybe-uninitialized warning of
    // g++ 12 in the sanitizer build.
    std::set<std::string> names;
    const std::string content = text.str();
    const std::string tag = "\\-Wno\\-";
    for (std::size_t at = content.find(tag); at != std::string::npos;
         at = content.find(tag, at + 1)) {
        std::string name;
        std::size_t next = at + tag.size();
        while (next < content.size()) {
            if (content.compare(next, 2, "\\-") == 0) {
                name += '-';
                next += 2;
            } else if (content[next] >= 'a' && content[next] <= 'z') {
                name += content[next++];
            } else {
                break;
            }
        }
        names.insert(name);
    }
    names.erase("");  // "-Wno-NAME" of the options
    return names;
}

std::set<std::string> names_of(unsigned programs) {
    std::set<std::string> names;
    for (const WarningEntry& entry : kWarningTable) {
        if ((entry.programs & programs) != 0) {
            names.insert(std::string(entry.name));
        }
    }
    return names;
}

TEST(Warnings, EachPageNamesTheWarningsOfItsProgram) {
    EXPECT_EQ(names_in_page("kirn.1"), names_of(kKirn));
    EXPECT_EQ(names_in_page("wode.1"), names_of(kWode));
    EXPECT_EQ(names_in_page("bas2p.1"), names_of(kBas2p));
}

TEST(Warnings, OptionWordsTurnNamedWarningsOffAndOn) {
    WarningPolicy policy;
    EXPECT_EQ(apply_warning_option("no-long-line", policy), "");
    EXPECT_FALSE(policy.reports(WarningId::kLongLine));
    EXPECT_TRUE(policy.reports(WarningId::kShortLine));
    EXPECT_EQ(apply_warning_option("long-line", policy), "");
    EXPECT_TRUE(policy.reports(WarningId::kLongLine));
    EXPECT_EQ(apply_warning_option("error", policy), "");
    EXPECT_EQ(policy.mode(), WarningPolicy::kTreatAsErrors);
    for (const char* wrong : {"no-", "nonsense", "no-long-lines", "Long-line", ""}) {
        EXPECT_EQ(apply_warning_option(wrong, policy), "unknown option -W" + std::string(wrong));
    }
}

}  // namespace
}  // namespace common

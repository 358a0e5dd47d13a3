// The warning names that -Wno-NAME and -WNAME take.
#include "common/warnings.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(Warnings, OptionWordsTurnNamedWarningsOffAndOn) {
    WarningPolicy policy;
    EXPECT_EQ(apply_warning_option("no-long-line", policy), "");
    EXPECT_FALSE(policy.reports("long-line"));
    EXPECT_TRUE(policy.reports("short-line"));
    EXPECT_EQ(apply_warning_option("long-line", policy), "");
    EXPECT_TRUE(policy.reports("long-line"));
    // A name goes with every wording of its warning.
    EXPECT_EQ(apply_warning_option("no-tab-change", policy), "");
    EXPECT_FALSE(policy.reports("tab-change"));
    EXPECT_FALSE(policy.reports("tab-change.data-item"));
    EXPECT_EQ(apply_warning_option("error", policy), "");
    EXPECT_EQ(policy.mode(), WarningPolicy::kTreatAsErrors);
    // An error's id and a wording's full id are no names of warnings.
    for (const char* wrong : {"no-", "nonsense", "no-long-lines", "Long-line", "",
                              "no-label-not-defined", "no-tab-change.data-item"}) {
        EXPECT_EQ(apply_warning_option(wrong, policy), "unknown option -W" + std::string(wrong));
    }
}

}  // namespace
}  // namespace common

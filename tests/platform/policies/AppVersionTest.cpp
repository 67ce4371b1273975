/*
 * Drives isNewerAppVersion with a table of current and stored versions. Texts made only of digits
 * are ordered by value, whatever their length or leading zeros; with other characters in them,
 * plain text order decides. Equal versions do not count as newer.
 */
#include "platform/AppVersion.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* current;
    const char* stored;
    bool newer;
};

class AppVersionOrder : public testing::TestWithParam<VersionCase> {};

TEST_P(AppVersionOrder, ComparesCodesAsNumbersAndOtherTextAsText) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(isNewerAppVersion(c.current, c.stored), c.newer) << c.current << " against " << c.stored;
}

// The two longest numbers do not fit a signed 64-bit integer, yet they must still be told apart.
// In text order "1.10" and "1.9" first differ at '1' against '9', which makes "1.10" the older
// one.
INSTANTIATE_TEST_SUITE_P(Table, AppVersionOrder,
                         testing::Values(VersionCase{"1", "", true},          // first start
                                         VersionCase{"10", "9", true},        // more digits
                                         VersionCase{"9", "10", false},
                                         VersionCase{"9", "9", false},
                                         VersionCase{"12", "11", true},
                                         VersionCase{"010", "9", true},       // leading zeros
                                         VersionCase{"9", "0009", false},
                                         VersionCase{"100000000000000000001", "100000000000000000000", true},
                                         VersionCase{"1.10", "1.9", false},   // not numbers: text order
                                         VersionCase{"1.9", "1.10", true},
                                         VersionCase{"b", "a", true}));

} // namespace

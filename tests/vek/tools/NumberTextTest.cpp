/*
 * Checks that numberText writes a double in plain decimal form with at most fifteen significant
 * digits, keeping the sign of negative zero and writing whole numbers without an exponent.
 */
#include "vek/tools/NumberText.hpp"

#include <gtest/gtest.h>

using vek::tools::numberText;

namespace {

TEST(NumberText, OrdinaryDecimalFormUpToFifteenDigits) {
    const struct {
        double v;
        const char* want;
    } cases[] = {{100000, "100000"},
                 {1000000, "1000000"},
                 {0.5, "0.5"},
                 {-0.0, "-0"},
                 {-2, "-2"},
                 {0.1, "0.1"},  // not the 17 digits that read back exactly
                 {1.0 / 3, "0.333333333333333"},
                 {123456789012345, "123456789012345"}};
    // The expected text is streamed after a failure so the failing case can be told apart in the
    // loop.
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.want) << c.want;
}

}  // namespace

/*
 * Checks Format's printf-like conversions: precision, width, left alignment and the literal
 * percent sign.
 */
#include "rtl/Format.h"

#include <gtest/gtest.h>

TEST(Format, GeneralNumbersHaveFifteenSignificantDigitsUnlessAPrecisionIsGiven) {
    // With printf's usual six digits the first number would come out as -2.14748e+09.
    EXPECT_EQ(Format("%g to %g", -2147483648.0, 2147483647.0), "-2147483648 to 2147483647");
    EXPECT_EQ(Format("%g|%G|%12g", 123456789012345.0, 1e300, 0.5),
              "123456789012345|1E+300|         0.5");
    EXPECT_EQ(Format("%.3g|%-6.2g|", 2147483647.0, 0.125), "2.15e+09|0.12  |");
    EXPECT_EQ(Format("100%% %s %d%%g", "g", 7), "100% g 7%g");
}

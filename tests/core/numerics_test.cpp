#include "engine/numerics.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/run_time_error.h"

namespace tml {
namespace {

using testing::ErrorNumberOf;

TEST(Numerics, ArithmeticWithoutAValueRaisesTheRunTimeError) {
    EXPECT_EQ(ErrorNumberOf([] { FnQuotient(1, 0); }), 11);
    EXPECT_EQ(ErrorNumberOf([] { FnQuotient(0, 0); }), 11);
    EXPECT_EQ(ErrorNumberOf([] { FnPower(-1.2, 1.97); }), 5);
    EXPECT_EQ(ErrorNumberOf([] { FnPower(0, -1); }), 5);
    EXPECT_EQ(ErrorNumberOf([] { FnSqr(-0.5); }), 5);
}

TEST(Numerics, ValuesWhereTheyExist) {
    EXPECT_EQ(FnQuotient(3, 4), 0.75);
    EXPECT_EQ(FnPower(-2, 3), -8);  // a whole exponent has a value for a negative base
    EXPECT_EQ(FnPower(0, 1.97), 0);
    EXPECT_NEAR(FnPower(1.2, 1.97), 1.432145, 1e-6);
    // 1 to any power is 1, a power that is no number included; -1 to a
    // whole power alternates.
    EXPECT_EQ(FnPower(1, 0.6667), 1);
    EXPECT_EQ(FnPower(1, -3), 1);
    EXPECT_EQ(FnPower(1, std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(FnPower(-1, 3), -1);
    EXPECT_EQ(FnPower(-1, 2), 1);
    EXPECT_EQ(FnSqr(0), 0);
    EXPECT_EQ(FnSqr(2.25), 1.5);
}

}  // namespace
}  // namespace tml

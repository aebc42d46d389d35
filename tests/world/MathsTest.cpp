// Floor division and remainders, the float remainder of the animations, wrapping sums and trans.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "support/CaseNames.h"
#include "world/Maths.h"

namespace caveworld {
namespace {

// The case holds n over d, plus the quotient and remainder that floorDiv and floorMod must return.
struct DivCase {
  std::int32_t n, d, quotient, remainder;
};

void PrintTo(const DivCase& c, std::ostream* os) {
  *os << test::intName(c.n) << "_Over" << test::intName(c.d);
}

class FloorDivTest : public testing::TestWithParam<DivCase> {};

// For -7 over 3, the exact quotient -2.33 rounds down to -3, and the remainder is -7 - 3 * -3 = 2,
// taking the divisor's sign; truncating division would give -2 and -1.
TEST_P(FloorDivTest, RoundsTowardNegativeInfinity) {
  const DivCase& c = GetParam();
  EXPECT_EQ(floorDiv(c.n, c.d), c.quotient);
  EXPECT_EQ(floorMod(c.n, c.d), c.remainder);
}

// For INT32_MIN over 3, the quotient -715827883 times 3 is -2147483649, which does not fit an
// int32, yet the remainder must still come out as 1.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FloorDivTest,
    testing::Values(DivCase{7, 3, 2, 1}, DivCase{-7, 3, -3, 2}, DivCase{7, -3, -3, -2},
                    DivCase{-7, -3, 2, -1}, DivCase{-1, 64, -1, 63}, DivCase{-64, 64, -1, 0},
                    DivCase{63, 64, 0, 63}, DivCase{64, 64, 1, 0},
                    DivCase{INT32_MIN, 64, -33554432, 0}, DivCase{INT32_MAX, 64, 33554431, 63},
                    DivCase{INT32_MIN, 3, -715827883, 1}, DivCase{-13, 13, -1, 0}),
    testing::PrintToStringParamName());

struct FloatModCase {
  float x, d, expected;
};

void PrintTo(const FloatModCase& c, std::ostream* os) {
  *os << test::floatName(c.x) << "_Mod" << test::floatName(c.d);
}

class FloorModFloatTest : public testing::TestWithParam<FloatModCase> {};

// The result takes the divisor's sign and keeps fractions: -1 mod 250 is 249, 3 mod -2 is -1, and
// 2.5 mod 2 is 0.5.
TEST_P(FloorModFloatTest, LiesBetweenZeroAndTheDivisor) {
  const FloatModCase& c = GetParam();
  EXPECT_EQ(floorModFloat(c.x, c.d), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, FloorModFloatTest,
    testing::Values(FloatModCase{0.0f, 250.0f, 0.0f}, FloatModCase{5.0f, 250.0f, 5.0f},
                    FloatModCase{250.0f, 250.0f, 0.0f}, FloatModCase{1000.0f, 160.0f, 40.0f},
                    FloatModCase{-1.0f, 250.0f, 249.0f}, FloatModCase{-250.0f, 250.0f, 0.0f},
                    // Exact for whole numbers however large: 16777216 = 67108 * 250 + 216.
                    FloatModCase{16777216.0f, 250.0f, 216.0f}, FloatModCase{2.5f, 2.0f, 0.5f},
                    FloatModCase{3.0f, -2.0f, -1.0f}),
    testing::PrintToStringParamName());

// -1e-10 + 250 rounds to 250 itself, which is outside the range.
TEST(FloorModFloatTest, TinyNegativeStaysBelowTheDivisor) {
  // 249.99998f rounds to the largest float below 250, so the two checks together accept only that
  // one value.
  const float m = floorModFloat(-1e-10f, 250.0f);
  EXPECT_LT(m, 250.0f);
  EXPECT_GE(m, 249.99998f);
}

// Sums and differences are taken modulo 2^32: 0 - INT32_MIN has the true value 2^31, which does
// not fit, so it gives INT32_MIN.
TEST(WrappingTest, SumsWrapAroundAt32Bits) {
  EXPECT_EQ(wrappingAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(wrappingAdd(INT32_MIN, -1), INT32_MAX);
  EXPECT_EQ(wrappingSub(INT32_MIN, 1), INT32_MAX);
  EXPECT_EQ(wrappingSub(0, INT32_MIN), INT32_MIN);
  EXPECT_EQ(wrappingAdd(-5, 3), -2);
}

// Each offset is added in its own component's type: 1 + 3 = 4, and 2.5 - 0.5 = 2.0, which is exact
// in float.
TEST(TransTest, AddsEachComponentInItsOwnType) {
  const std::pair<std::int32_t, float> moved =
      trans(std::pair<std::int32_t, float>{1, 2.5f}, 3, -0.5f);
  EXPECT_EQ(moved.first, 4);
  EXPECT_EQ(moved.second, 2.0f);
}

}  // namespace
}  // namespace caveworld

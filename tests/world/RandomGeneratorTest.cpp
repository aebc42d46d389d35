// The generator's numbers, bit for bit, and the arithmetic that seeds the process-wide generator
// from the clocks.
//
// Every expected number comes from a second model of the rules, written apart from src/.
// Regenerate with: python3 tools/reference/world_numbers.py generator
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>

#include "support/CaseNames.h"
#include "world/Maths.h"
#include "world/RandomGenerator.h"

namespace caveworld {
namespace {

constexpr RandomGenerator g42{43, 1};  // seedGenerator(42)

std::uint32_t bitsOf(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

struct SeedCase {
  std::int32_t seed;
  RandomGenerator expected;
};

void PrintTo(const SeedCase& c, std::ostream* os) {
  *os << "Seed" << test::intName(c.seed);
}

class SeedGeneratorTest : public testing::TestWithParam<SeedCase> {};

TEST_P(SeedGeneratorTest, GivesTheTwoSeeds) {
  EXPECT_EQ(seedGenerator(GetParam().seed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedGeneratorTest,
                         testing::Values(SeedCase{0, {1, 1}}, SeedCase{1, {2, 1}},
                                         SeedCase{-1, {2, 1}}, SeedCase{42, {43, 1}},
                                         SeedCase{2147483561, {2147483562, 1}},
                                         SeedCase{2147483562, {1, 2}},
                                         SeedCase{2147483647, {86, 2}},
                                         SeedCase{-2147483647, {86, 2}},
                                         // No int negates it; it seeds as 2147483648 would.
                                         SeedCase{INT32_MIN, {87, 2}}),
                         testing::PrintToStringParamName());

TEST(NextRandomTest, FollowsTheSequenceFromSeed42) {
  const Drawn<std::int32_t> first = nextRandom(g42);
  EXPECT_EQ(first.value, 1679910);
  EXPECT_EQ(first.next, (RandomGenerator{1720602, 40692}));
  const Drawn<std::int32_t> second = nextRandom(first.next);
  EXPECT_EQ(second.value, 620339110);
  EXPECT_EQ(second.next, (RandomGenerator{128694412, 1655838864}));
  const Drawn<std::int32_t> third = nextRandom(second.next);
  EXPECT_EQ(third.value, 2104174556);
  EXPECT_EQ(third.next, (RandomGenerator{2060101257, 2103410263}));
}

TEST(NextRandomTest, StaysInRangeAtTheTopSeeds) {
  for (const RandomGenerator g : {RandomGenerator{2147483562, 2147483398}, RandomGenerator{1, 1},
                                  RandomGenerator{2147483562, 1}, RandomGenerator{1, 2147483398}}) {
    const Drawn<std::int32_t> d = nextRandom(g);
    EXPECT_GE(d.value, 1);
    EXPECT_LE(d.value, 2147483562);
    EXPECT_GE(d.next.seed1, 1);
    EXPECT_LE(d.next.seed1, 2147483562);
    EXPECT_GE(d.next.seed2, 1);
    EXPECT_LE(d.next.seed2, 2147483398);
  }
}

TEST(SplitGeneratorTest, SplitsSeed42) {
  const auto [first, second] = splitGenerator(g42);
  EXPECT_EQ(first, (RandomGenerator{44, 40692}));
  EXPECT_EQ(second, (RandomGenerator{1720602, 2147483398}));  // seed2 1 wraps to the top
  EXPECT_EQ(shuffle(g42), first);
}

TEST(SplitGeneratorTest, WrapsTheTopSeed1ToOne) {
  const RandomGenerator top{2147483562, 7};
  EXPECT_EQ(splitGenerator(top).first.seed1, 1);
  EXPECT_EQ(splitGenerator(top).second.seed2, 6);
}

struct IntDrawCase {
  std::int32_t low, high, expected;
  RandomGenerator next;
};

void PrintTo(const IntDrawCase& c, std::ostream* os) {
  *os << "From" << test::intName(c.low) << "_To" << test::intName(c.high);
}

class UniformIntTest : public testing::TestWithParam<IntDrawCase> {};

TEST_P(UniformIntTest, DrawsFromSeed42) {
  const IntDrawCase& c = GetParam();
  const Drawn<std::int32_t> d = uniformInt(c.low, c.high, g42);
  EXPECT_EQ(d.value, c.expected);
  EXPECT_EQ(d.next, c.next);
}

constexpr RandomGenerator afterOneStep{1720602, 40692};
constexpr RandomGenerator afterTwoSteps{128694412, 1655838864};

INSTANTIATE_TEST_SUITE_P(
    Ranges, UniformIntTest,
    testing::Values(IntDrawCase{0, 2, 2, afterOneStep}, IntDrawCase{2, 0, 2, afterOneStep},
                    IntDrawCase{-1, 1, 1, afterOneStep}, IntDrawCase{0, 1, 1, afterOneStep},
                    IntDrawCase{INT32_MIN, INT32_MAX, -1673289139, afterTwoSteps},
                    IntDrawCase{5, 5, 5, afterOneStep},
                    // 2147483560 values take one step; 2147483561 values take two.
                    IntDrawCase{0, 2147483559, 1679911, afterOneStep},
                    IntDrawCase{0, 2147483560, 620339110, afterTwoSteps}),
    testing::PrintToStringParamName());

// Extreme bounds must neither overflow nor leave the range.
TEST(UniformIntTest, StaysInsideEveryRange) {
  const std::int32_t bounds[][2] = {{INT32_MIN, INT32_MAX},
                                    {INT32_MAX, INT32_MIN},
                                    {INT32_MIN, INT32_MIN},
                                    {INT32_MAX, INT32_MAX},
                                    {INT32_MIN, 0},
                                    {-1, INT32_MAX},
                                    {-1, 1},
                                    {0, 2}};
  for (const auto& [l, h] : bounds) {
    const std::int64_t low = std::min(l, h), high = std::max(l, h);
    RandomGenerator g{2147483562, 2147483398};
    for (int i = 0; i < 2000; ++i) {
      const Drawn<std::int32_t> d = uniformInt(l, h, g);
      ASSERT_GE(d.value, low);
      ASSERT_LE(d.value, high);
      g = d.next;
    }
  }
}

struct FloatDrawCase {
  double low, high;
  RandomGenerator g;
  std::uint32_t expectedBits;
};

void PrintTo(const FloatDrawCase& c, std::ostream* os) {
  *os << "From" << test::floatName(static_cast<float>(c.low)) << "_To"
      << test::floatName(static_cast<float>(c.high)) << "_Gen" << c.g.seed1 << "_" << c.g.seed2;
}

class UniformFloatTest : public testing::TestWithParam<FloatDrawCase> {};

TEST_P(UniformFloatTest, GivesTheFloatBits) {
  const FloatDrawCase& c = GetParam();
  const Drawn<float> d = uniformFloat(c.low, c.high, c.g);
  EXPECT_EQ(bitsOf(d.value), c.expectedBits) << d.value;
  EXPECT_EQ(d.next, (uniformInt(INT32_MIN, INT32_MAX, c.g).next));  // always two steps
}

// The smallest seed1 (with seed2 1) whose full-range draw is exactly -2147483648, and the smallest
// whose draw is 2147483647: found with tools/reference/world_numbers.py generator --search.
constexpr RandomGenerator drawsIntMin{99965031, 1};
constexpr RandomGenerator drawsIntMax{530250417, 1};

INSTANTIATE_TEST_SUITE_P(Bounds, UniformFloatTest,
                         testing::Values(FloatDrawCase{-0.31f, 0.31f, g42,
                                                       0xBE775844},  // -0.24154764
                                         FloatDrawCase{0.31f, -0.31f, g42, 0xBE775844},
                                         FloatDrawCase{0.0, 1.0, g42, 0x3DE21D14},  // 0.110407025
                                         FloatDrawCase{1.0, 0.0, g42, 0x3DE21D14},
                                         FloatDrawCase{2.0, 2.0, g42, 0x40000000},
                                         // The extreme draws land exactly on the bounds.
                                         FloatDrawCase{-0.31f, 0.31f, drawsIntMin, 0xBE9EB852},
                                         FloatDrawCase{-0.31f, 0.31f, drawsIntMax, 0x3E9EB852}),
                         testing::PrintToStringParamName());

TEST(UniformFloatTest, ExtremeGeneratorsDrawTheIntLimits) {
  EXPECT_EQ(uniformInt(INT32_MIN, INT32_MAX, drawsIntMin).value, INT32_MIN);
  EXPECT_EQ(uniformInt(INT32_MIN, INT32_MAX, drawsIntMax).value, INT32_MAX);
}

struct ClockCase {
  ClockReadings clocks;
  RandomGenerator expected;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << "Wall" << c.clocks.wallSeconds << "s_" << c.clocks.wallMicroseconds << "us_User"
      << c.clocks.userSeconds << "s";
}

class GeneratorFromClocksTest : public testing::TestWithParam<ClockCase> {};

TEST_P(GeneratorFromClocksTest, SeedsFromTheLow32Bits) {
  EXPECT_EQ(generatorFromClocks(GetParam().clocks), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, GeneratorFromClocksTest,
    testing::Values(
        // seed 15437456000000, low bits 1343538176
        ClockCase{{0, 123456, 0, 0, 1200000000, 500000}, {1343538177, 1}},
        // Low bits with the top bit set make a negative int.
        ClockCase{{0, 2000, 0, 1000, 1765700000, 999999}, {1415874465, 1}},
        ClockCase{{3, 250000, 1, 5, 1765701234, 654321}, {96054499, 1}},
        // 115 days of CPU time: the picoseconds pass 2^63, the low bits stay exact.
        ClockCase{{10000000, 0, 0, 0, 1765700000, 1}, {1372811553, 1}}),
    testing::PrintToStringParamName());

TEST(GlobalGeneratorTest, IsTheSameOnEveryUseAndInRange) {
  const RandomGenerator g = globalGenerator();
  EXPECT_EQ(globalGenerator(), g);
  EXPECT_GE(g.seed1, 1);
  EXPECT_LE(g.seed1, 2147483562);
  EXPECT_GE(g.seed2, 1);
  EXPECT_LE(g.seed2, 2);  // made by seedGenerator
}

}  // namespace
}  // namespace caveworld

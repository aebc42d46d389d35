// The generator's numbers, bit for bit, and the arithmetic that seeds the process-wide generator
// from the clocks.
//
// Every expected number comes from WorldNumbers.h, which tools/reference/world_numbers.py, the
// game's world written a second time in Python, apart from src/, works out.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "WorldNumbers.h"
#include "support/FloatBits.h"
#include "world/Maths.h"
#include "world/RandomGenerator.h"

namespace caveworld {
namespace {

using model::g42;
using test::bitsOf;

// Each row pairs one int seed with the two-seed generator that seedGenerator must build from it.
class SeedGeneratorTest : public testing::TestWithParam<model::SeedRow> {};

TEST_P(SeedGeneratorTest, GivesTheTwoSeeds) {
  EXPECT_EQ(seedGenerator(GetParam().seed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedGeneratorTest, testing::ValuesIn(model::seedRows),
                         testing::PrintToStringParamName());

// Each draw feeds d.next into the next one, so a single wrong step makes every later row fail too.
TEST(NextRandomTest, FollowsTheSequenceFromSeed42) {
  RandomGenerator g = g42;
  for (const model::StepRow& step : model::stepsFrom42) {
    const Drawn<std::int32_t> d = nextRandom(g);
    EXPECT_EQ(d.value, step.value);
    EXPECT_EQ(d.next, step.next);
    g = d.next;
  }
}

// These four generators sit at the ends of both seed ranges, seed1 in 1..2147483562 and seed2 in
// 1..2147483398, and one draw from each must keep the value and both new seeds inside those
// ranges.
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

// shuffle(g42) must equal the first half of the split of the same generator.
TEST(SplitGeneratorTest, SplitsSeed42) {
  const auto [first, second] = splitGenerator(model::splitOf42.from);
  EXPECT_EQ(first, model::splitOf42.first);
  EXPECT_EQ(second, model::splitOf42.second);  // seed2 1 wraps to the top
  EXPECT_EQ(shuffle(g42), first);
}

TEST(SplitGeneratorTest, WrapsTheTopSeed1ToOne) {
  const auto [first, second] = splitGenerator(model::splitOfTop.from);
  EXPECT_EQ(first, model::splitOfTop.first);
  // seed1 is checked directly so the wrap to 1 is pinned by itself and not only through agreement
  // with the table.
  EXPECT_EQ(first.seed1, 1);
  EXPECT_EQ(second, model::splitOfTop.second);
}

class UniformIntTest : public testing::TestWithParam<model::IntDrawRow> {};

// Every row draws once from g42, so the rows differ only in their bounds.
TEST_P(UniformIntTest, DrawsFromSeed42) {
  const model::IntDrawRow& c = GetParam();
  const Drawn<std::int32_t> d = uniformInt(c.low, c.high, g42);
  EXPECT_EQ(d.value, c.expected);
  EXPECT_EQ(d.next, c.next);
}

INSTANTIATE_TEST_SUITE_P(Ranges, UniformIntTest, testing::ValuesIn(model::intDrawsFrom42),
                         testing::PrintToStringParamName());

// Extreme bounds must neither overflow nor leave the range.
TEST(UniformIntTest, StaysInsideEveryRange) {
  // The pairs include reversed bounds and single-value ranges; the full span INT32_MIN..INT32_MAX
  // holds 2^32 values, more than an int32 can count.
  const std::int32_t bounds[][2] = {{INT32_MIN, INT32_MAX},
                                    {INT32_MAX, INT32_MIN},
                                    {INT32_MIN, INT32_MIN},
                                    {INT32_MAX, INT32_MAX},
                                    {INT32_MIN, 0},
                                    {-1, INT32_MAX},
                                    {-1, 1},
                                    {0, 2}};
  for (const auto& [l, h] : bounds) {
    // The bounds are widened to int64 and ordered, so a reversed pair is checked against the same
    // range as its sorted form; for example, {0, 2} allows 0, 1 and 2.
    const std::int64_t low = std::min(l, h), high = std::max(l, h);
    RandomGenerator g{2147483562, 2147483398};
    // The 2000 draws are chained through d.next, starting from the top seeds.
    for (int i = 0; i < 2000; ++i) {
      const Drawn<std::int32_t> d = uniformInt(l, h, g);
      ASSERT_GE(d.value, low);
      ASSERT_LE(d.value, high);
      g = d.next;
    }
  }
}

class UniformFloatTest : public testing::TestWithParam<model::FloatDrawRow> {};

TEST_P(UniformFloatTest, GivesTheFloatBits) {
  const model::FloatDrawRow& c = GetParam();
  const Drawn<float> d = uniformFloat(c.low, c.high, c.g);
  EXPECT_EQ(bitsOf(d.value), c.expectedBits) << d.value;
  // Whatever its bounds, a float draw must leave the generator exactly where a full-range int draw
  // from the same generator leaves it.
  EXPECT_EQ(d.next, (uniformInt(INT32_MIN, INT32_MAX, c.g).next));  // always two steps
}

INSTANTIATE_TEST_SUITE_P(Bounds, UniformFloatTest, testing::ValuesIn(model::floatDraws),
                         testing::PrintToStringParamName());

// These two generators make a full-range int draw land exactly on each end of the int32 range.
TEST(UniformFloatTest, ExtremeGeneratorsDrawTheIntLimits) {
  EXPECT_EQ(uniformInt(INT32_MIN, INT32_MAX, model::drawsIntMin).value, INT32_MIN);
  EXPECT_EQ(uniformInt(INT32_MIN, INT32_MAX, model::drawsIntMax).value, INT32_MAX);
}

class GeneratorFromClocksTest : public testing::TestWithParam<model::ClockRow> {};

// Each row gives a set of clock readings and the generator they must produce, so the function is
// checked without reading a real clock.
TEST_P(GeneratorFromClocksTest, SeedsFromTheLow32Bits) {
  EXPECT_EQ(generatorFromClocks(GetParam().clocks), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Readings, GeneratorFromClocksTest, testing::ValuesIn(model::clockReadings),
                         testing::PrintToStringParamName());

// Two calls must return equal generators, so reading the global generator does not advance it.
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

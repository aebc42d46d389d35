// The segments of a frame: which three lie around a column, the column counted from each one's
// first column, and the seed each grows from, for ordinary and extreme columns.
#include <gtest/gtest.h>

#include <cstdint>

#include "SegmentCases.h"
#include "world/Maths.h"
#include "world/Segments.h"

namespace caveworld {
namespace {

using test::intMax;
using test::intMin;
using test::SegmentsCase;

class Segments : public testing::TestWithParam<SegmentsCase> {};

TEST_P(Segments, AroundThePlayersColumn) {
  const SegmentsCase c = GetParam();
  EXPECT_EQ(prevSegment(c.column), c.segments[0]);
  EXPECT_EQ(segmentIndex(c.column), c.segments[1]);
  EXPECT_EQ(nextSegment(c.column), c.segments[2]);
  EXPECT_EQ(frameSegments(c.column), c.segments);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(relativeColumn(c.column, c.segments[i]), c.relative[i])
        << "segment " << c.segments[i];
}

INSTANTIATE_TEST_SUITE_P(Cases, Segments, testing::ValuesIn(test::segmentsCases),
                         testing::PrintToStringParamName());

TEST(WorldSeed, IsDrawnWithoutAdvancingTheGame) {
  const RandomGenerator gen{4321, 8765};
  const std::int32_t seed = worldSeed(gen);
  EXPECT_EQ(seed, uniformInt(intMin, intMax, gen).value);
  EXPECT_EQ(worldSeed(gen), seed);
  EXPECT_NE(worldSeed(shuffle(gen)), seed);
}

// worldSeed + k wraps around in 32 bits before it is seeded.
TEST(SegmentSeed, WrapsAroundTheIntRange) {
  EXPECT_EQ(segmentSeed(intMax, 1), seedGenerator(intMin));
  EXPECT_EQ(segmentSeed(intMin, 0), seedGenerator(intMin));
  EXPECT_EQ(segmentSeed(intMin, -1), seedGenerator(intMax));
  EXPECT_EQ(segmentSeed(10, -3), seedGenerator(7));
}

}  // namespace
}  // namespace caveworld

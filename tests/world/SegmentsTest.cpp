// The segments of a frame: which three lie around a column, the column counted from each one's
// first column, and the seed each grows from, for ordinary and extreme columns.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "support/CaseNames.h"
#include "world/Maths.h"
#include "world/Segments.h"

namespace caveworld {
namespace {

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();

struct SegmentsCase {
  std::int32_t column;
  std::array<std::int32_t, 3> segments;  // q - 1, q, q + 1
  std::array<std::int32_t, 3> relative;  // the column counted from each segment's first column
};

void PrintTo(const SegmentsCase& c, std::ostream* os) {
  *os << "Column" << test::intName(c.column);
}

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

INSTANTIATE_TEST_SUITE_P(
    Cases, Segments,
    testing::Values(SegmentsCase{32, {-1, 0, 1}, {96, 32, -32}},
                    SegmentsCase{0, {-1, 0, 1}, {64, 0, -64}},
                    SegmentsCase{-1, {-2, -1, 0}, {127, 63, -1}},
                    SegmentsCase{63, {-1, 0, 1}, {127, 63, -1}},
                    SegmentsCase{64, {0, 1, 2}, {64, 0, -64}},
                    SegmentsCase{intMin, {-33554433, -33554432, -33554431}, {64, 0, -64}},
                    SegmentsCase{intMax, {33554430, 33554431, 33554432}, {127, 63, -1}}),
    testing::PrintToStringParamName());

TEST(WorldSeed, IsDrawnWithoutAdvancingTheGame) {
  const RandomGenerator gen{4321, 8765};
  const std::int32_t seed = worldSeed(gen);
  EXPECT_EQ(seed, uniformInt(intMin, intMax, gen).value);
  EXPECT_EQ(worldSeed(gen), seed);
  EXPECT_NE(worldSeed(shuffle(gen)), seed);
}

TEST(SegmentSeed, WrapsAroundTheIntRange) {
  EXPECT_EQ(segmentSeed(intMax, 1), seedGenerator(intMin));
  EXPECT_EQ(segmentSeed(intMin, 0), seedGenerator(intMin));
  EXPECT_EQ(segmentSeed(intMin, -1), seedGenerator(intMax));
  EXPECT_EQ(segmentSeed(10, -3), seedGenerator(7));
}

}  // namespace
}  // namespace caveworld

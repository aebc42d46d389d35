// Where the three segments of a frame come from and where they lie: segment indices, relative
// columns, seeds and centres, for ordinary and extreme columns.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "game/Display.h"
#include "world/Maths.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();

struct SegmentsCase {
  std::int32_t column;
  std::array<std::int32_t, 3> segments;  // q - 1, q, q + 1
  std::array<std::int32_t, 3> relative;  // the column counted from each segment's first column
  std::array<float, 3> centres;
};

class Segments : public testing::TestWithParam<SegmentsCase> {};

TEST_P(Segments, AroundThePlayersColumn) {
  const SegmentsCase c = GetParam();
  EXPECT_EQ(prevSegment(c.column), c.segments[0]);
  EXPECT_EQ(segmentIndex(c.column), c.segments[1]);
  EXPECT_EQ(nextSegment(c.column), c.segments[2]);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t p = relativeColumn(c.column, c.segments[i]);
    EXPECT_EQ(p, c.relative[i]) << "segment " << c.segments[i];
    EXPECT_EQ(segmentCentre(p), c.centres[i]) << "segment " << c.segments[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Segments,
    testing::Values(
        SegmentsCase{32, {-1, 0, 1}, {96, 32, -32}, {-1.0695314f, 1.3304687f, 3.73046875f}},
        SegmentsCase{0, {-1, 0, 1}, {64, 0, -64}, {0.1304686f, 2.5304687f, 4.9304686f}},
        SegmentsCase{-1, {-2, -1, 0}, {127, 63, -1}, {-2.2320316f, 0.1679686f, 2.5679686f}},
        SegmentsCase{63, {-1, 0, 1}, {127, 63, -1}, {-2.2320316f, 0.1679686f, 2.5679686f}},
        SegmentsCase{64, {0, 1, 2}, {64, 0, -64}, {0.1304686f, 2.5304687f, 4.9304686f}},
        SegmentsCase{intMin,
                     {-33554433, -33554432, -33554431},
                     {64, 0, -64},
                     {0.1304686f, 2.5304687f, 4.9304686f}},
        SegmentsCase{intMax,
                     {33554430, 33554431, 33554432},
                     {127, 63, -1},
                     {-2.2320316f, 0.1679686f, 2.5679686f}}));

TEST(SegmentOriginX, IsTheFloatSumOfItsParts) {
  EXPECT_EQ(static_cast<double>(segmentOriginX()), 2.5304687023162842);
}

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

// Walks a segment's tree to its Player node as the strips are laid out (a Fork's halves at
// cx -+ b with quarter-width b/2) and gives that column's world x span.
std::pair<double, double> playerColumnSpan(const Tree<std::int32_t>::Ref& node, double cx,
                                           double b) {
  switch (node.kind()) {
    case NodeKind::Player:
      return {cx - 2 * b, cx + 2 * b};
    case NodeKind::Leaf:
      return {0.0, 0.0};
    case NodeKind::Fork: {
      const auto left = playerColumnSpan(node.left(), cx - b, b / 2);
      return left.first != left.second ? left : playerColumnSpan(node.right(), cx + b, b / 2);
    }
  }
  return {0.0, 0.0};
}

TEST(PlayersColumn, AlwaysLiesJustRightOfTheCentre) {
  for (const std::int32_t column : {32, 0, -1, 63, 64, 1000, -777, intMin, intMax}) {
    const std::int32_t p = relativeColumn(column, segmentIndex(column));
    const auto [left, right] = playerColumnSpan(makeTree(p).root(), segmentCentre(p), 0.6);
    EXPECT_NEAR(left, 1.3304687, 1e-6) << "column " << column;
    EXPECT_NEAR(right, 1.3679687, 1e-6) << "column " << column;
    // On the screen: 0.7 (x - 1.3).
    EXPECT_NEAR(0.7 * (left - 1.3), 0.0213, 1e-4);
  }
}

}  // namespace
}  // namespace caveworld

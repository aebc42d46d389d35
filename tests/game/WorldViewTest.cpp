// Where the segments of a frame lie: their centres, and the player's column just right of the
// screen's centre at any column.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/Display.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();

// The relative columns of the three segments run from 64 to 127, 0 to 63 and -64 to -1; the
// extreme columns of the int range give those of columns 0 and 63.
struct CentreCase {
  std::int32_t relative;
  float centre;
};

class SegmentCentre : public testing::TestWithParam<CentreCase> {};

TEST_P(SegmentCentre, DependsOnTheRelativeColumnAlone) {
  EXPECT_EQ(segmentCentre(GetParam().relative), GetParam().centre);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCentre,
    testing::Values(
        // column 32: segments -1, 0 and 1
        CentreCase{96, -1.0695314f}, CentreCase{32, 1.3304687f}, CentreCase{-32, 3.73046875f},
        // columns 0, 64 and INT_MIN
        CentreCase{64, 0.1304686f}, CentreCase{0, 2.5304687f}, CentreCase{-64, 4.9304686f},
        // columns -1, 63 and INT_MAX
        CentreCase{127, -2.2320316f}, CentreCase{63, 0.1679686f}, CentreCase{-1, 2.5679686f}));

TEST(SegmentOriginX, IsTheFloatSumOfItsParts) {
  EXPECT_EQ(static_cast<double>(segmentOriginX()), 2.5304687023162842);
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

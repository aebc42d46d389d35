// The shape of segment trees: the level-of-detail rule, the strips of every relative column the
// game can form, the int values and the textual form.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "SegmentCases.h"
#include "TreeText.h"
#include "TreeWalk.h"
#include "WorldNumbers.h"
#include "support/CaseNames.h"
#include "support/TreeNodes.h"
#include "world/Maths.h"
#include "world/Segments.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

using IntTree = Tree<std::int32_t>;
using test::Fork;
using test::Leaf;
using test::Player;
using test::stripsOf;
using test::toString;

// The builders as they read when written one node at a time, composed with the node constructors:
// the library writes the same trees in preorder without intermediate trees.
namespace reference {

IntTree goingDown(std::int32_t n, std::int32_t h, std::int32_t pos) {
  if (h == 0) return Leaf(n);
  const std::int32_t d = std::abs(choplsd(n) - choplsd(pos));
  if (d > viewRange[h] * (1 << h)) return Leaf(n);
  return Fork(n, goingDown(n, h - 1, pos), goingDown(n + (1 << (h - 1)), h - 1, pos));
}

IntTree append(const IntTree& replacement, IntTree::Ref t) {
  switch (t.kind()) {
    case NodeKind::Fork:
      return Fork(t.value(), append(replacement, t.left()), append(replacement, t.right()));
    case NodeKind::Leaf:
      return Leaf(t.value());
    case NodeKind::Player:
      break;
  }
  return replacement;
}

IntTree intToTree(std::int32_t x, std::int32_t k, std::int32_t pos) {
  if (k == maxHeight) return Player(x);
  const IntTree f = floorMod(x, 2) == 0
                        ? Fork(x, Player(x * (1 << k)), goingDown((x + 1) * (1 << k), k, pos))
                        : Fork(x - 1, goingDown((x - 1) * (1 << k), k, pos), Player(x * (1 << k)));
  const IntTree u = intToTree(floorDiv(x, 2), k + 1, pos);
  return append(f, u.root());
}

IntTree makeTree(std::int32_t p) {
  if (p < 0) return goingDown(-p, 6, p);
  if (p < 64) return intToTree(p, 0, p);
  return goingDown(0, 6, p);
}

}  // namespace reference

TEST(ChoplsdTest, TakesDownToEven) {
  for (const auto& [n, expected] : model::choplsdRows) EXPECT_EQ(choplsd(n), expected) << n;
}

class TreeTextTest : public testing::TestWithParam<model::TreeTextRow> {};

TEST_P(TreeTextTest, WritesTheTree) {
  EXPECT_EQ(toString(GetParam().tree), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Builders, TreeTextTest, testing::ValuesIn(model::treeTexts),
                         testing::PrintToStringParamName());

TEST(TreeTextTest, WritesAListOfTrees) {
  const IntTree trees[] = {Leaf(0), Fork(0, Leaf(0), Player(-1))};
  EXPECT_EQ(toString(trees), "[Leaf 0,Fork 0 (Leaf 0) (Player (-1))]");
  EXPECT_EQ(toString(std::span<const IntTree>{}), "[]");
}

TEST(AppendTest, ReplacesEveryPlayerAndFixesTheSizes) {
  const IntTree replacement = Fork(5, Leaf(5), Leaf(6));
  const IntTree t = Fork(0, Player(0), Player(1));
  EXPECT_EQ(append(replacement, t), Fork(0, replacement, replacement));
  EXPECT_EQ(append(replacement, Player(3)), replacement);
}

// Strips written as runs of equal width, "first..last/width", and "c P" for the Player column.
std::string describeStrips(const IntTree& tree) {
  std::ostringstream out;
  const auto strips = stripsOf(tree);
  for (std::size_t i = 0; i < strips.size();) {
    if (i > 0) out << ", ";
    if (strips[i].kind == NodeKind::Player) {
      out << strips[i].first << " P";
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < strips.size() && strips[j + 1].kind == NodeKind::Leaf &&
           strips[j + 1].width == strips[i].width)
      ++j;
    out << strips[i].first << ".." << strips[j].first + strips[j].width - 1 << "/"
        << strips[i].width;
    i = j + 1;
  }
  return out.str();
}

class StripTableTest : public testing::TestWithParam<model::StripTableRow> {};

TEST_P(StripTableTest, CutsTheSegmentIntoTheseStrips) {
  EXPECT_EQ(describeStrips(makeTree(GetParam().p)), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(RelativeColumns, StripTableTest, testing::ValuesIn(model::stripTable),
                         testing::PrintToStringParamName());

std::size_t modelStripCount(std::int32_t p) {
  return model::stripCounts[static_cast<std::size_t>(p - model::firstRelativeColumn)];
}

// Every relative column the game can form: p in 64..127 before the player's segment, 0..63 in
// it, -64..-1 after it.
TEST(MakeTreeTest, EveryRelativeColumnPartitionsTheSegment) {
  for (std::int32_t p = -64; p <= 127; ++p) {
    SCOPED_TRACE(p);
    const IntTree tree = makeTree(p);
    ASSERT_EQ(tree, reference::makeTree(p));
    ASSERT_EQ(tree.root().kind(), NodeKind::Fork);

    const auto strips = stripsOf(tree);
    std::int32_t next = 0;
    int players = 0;
    for (const auto& s : strips) {
      EXPECT_EQ(s.first, next);
      next += s.width;
      if (s.kind == NodeKind::Player) {
        ++players;
        EXPECT_EQ(s.first, p);
        EXPECT_EQ(s.width, 1);
        EXPECT_EQ(s.value, p);
      }
    }
    EXPECT_EQ(next, 64);
    EXPECT_EQ(players, p >= 0 && p < 64 ? 1 : 0);

    EXPECT_EQ(strips.size(), modelStripCount(p));
    EXPECT_EQ(tree.size(), 2 * strips.size() - 1);
  }
}

TEST(MakeTreeTest, NeighbouringColumnsShareAShapeOnlyInThePlayersSegment) {
  for (std::int32_t j = 0; j < 32; ++j) {
    const auto even = stripsOf(makeTree(2 * j));
    const auto odd = stripsOf(makeTree(2 * j + 1));
    ASSERT_EQ(even.size(), odd.size()) << j;
    for (std::size_t i = 0; i < even.size(); ++i) {
      EXPECT_EQ(even[i].first, odd[i].first);
      EXPECT_EQ(even[i].width, odd[i].width);
    }
  }
  EXPECT_EQ(stripsOf(makeTree(-1)).size(), modelStripCount(-1));
  EXPECT_EQ(stripsOf(makeTree(-2)).size(), modelStripCount(-2));
  EXPECT_NE(modelStripCount(-1), modelStripCount(-2));
}

TEST(MakeTreeTest, PathForksHoldTheirRunDividedByTheHalfWidth) {
  const std::int32_t column = model::pathColumn;
  const IntTree tree = makeTree(column);
  std::vector<std::int32_t> path;
  IntTree::Ref node = tree.root();
  std::int32_t first = 0;
  for (std::int32_t height = maxHeight; node.kind() == NodeKind::Fork; --height) {
    path.push_back(node.value());
    const std::int32_t half = 1 << (height - 1);
    if (column < first + half) {
      node = node.left();
    } else {
      node = node.right();
      first += half;
    }
  }
  EXPECT_EQ(path,
            std::vector<std::int32_t>(std::begin(model::pathForks), std::end(model::pathForks)));
  EXPECT_EQ(node.kind(), NodeKind::Player);
  EXPECT_EQ(node.value(), model::pathPlayer);
}

// A frame at the ends of the int range, where the first column 64 k of a segment does not fit an
// int, builds the same three trees as a frame at the same place in segment 0.
class ExtremeColumnTest : public testing::TestWithParam<test::SegmentsCase> {};

TEST_P(ExtremeColumnTest, GivesTheTreesOfTheSameRelativeColumns) {
  const std::int32_t x = GetParam().column;
  const std::int32_t inSegmentZero = floorMod(x, segmentWidth());
  const auto segments = frameSegments(x);
  const auto segmentsAroundZero = frameSegments(inSegmentZero);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(makeTree(relativeColumn(x, segments[i])),
              makeTree(relativeColumn(inSegmentZero, segmentsAroundZero[i])))
        << "segment " << segments[i];
}

INSTANTIATE_TEST_SUITE_P(Columns, ExtremeColumnTest, testing::ValuesIn(test::segmentsCases),
                         testing::PrintToStringParamName());

IntTree fullTree(std::int32_t height) {
  return height == 0 ? Leaf(0) : Fork(0, fullTree(height - 1), fullTree(height - 1));
}

// Two full trees of height 6 make 255 nodes: putting them together must stop the program rather
// than write past the end of the tree.
TEST(TreeCapacityDeathTest, AnOverfullTreeEndsTheProgram) {
  const IntTree full = fullTree(maxHeight);
  ASSERT_EQ(full.size(), IntTree::capacity);
  EXPECT_DEATH(append(full, Fork(0, Player(0), Player(1))),
               "world_tests: a tree grew past 127 nodes");
  EXPECT_DEATH(Fork(0, full, full), "grew past 127 nodes");
}

// No int makes the builders overflow or outgrow a tree.
TEST(MakeTreeTest, AnyIntBuildsASegmentTree) {
  for (const std::int32_t p : {INT32_MIN, INT32_MIN + 1, -1000000, -65, 128, 1 << 30, INT32_MAX}) {
    const IntTree tree = makeTree(p);
    std::int32_t covered = 0;
    for (const auto& s : stripsOf(tree)) covered += s.width;
    EXPECT_EQ(covered, 64) << p;
  }
}

}  // namespace
}  // namespace caveworld

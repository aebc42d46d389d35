// The cave data of populated segment trees, bit for bit: a two-leaf Fork from seed 42 and its
// variants, the thickness rule, the segment rules, and that a strip's data depends only on its
// place in the tree.
//
// The expected bits come from WorldNumbers.h, which tools/reference/world_numbers.py, the game's
// world written a second time in Python, apart from src/, works out; its comments give each step
// of the Fork from seed 42 and what rounding after every float operation would give instead.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

#include "TreeWalk.h"
#include "WorldNumbers.h"
#include "support/FloatBits.h"
#include "support/TreeNodes.h"
#include "world/Maths.h"
#include "world/Treepopulate.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

using IntTree = Tree<std::int32_t>;
using model::DataBits;
using model::g42;
using test::bitsOf;
using test::Fork;
using test::Leaf;
using test::Player;
using test::stripsOf;

DataBits bitsOf(const CaveData& d) {
  return {bitsOf(d.upper), bitsOf(d.lower), d.eType};
}

constexpr EntityType None = EntityType::E_None;
constexpr EntityType TreeKind = EntityType::E_Tree;
constexpr EntityType Waterfall = EntityType::E_Waterfall;
constexpr CaveData segmentRoot{0.0f, 0.0f, TreeKind};

const IntTree twoLeaves = Fork(0, Leaf(0), Leaf(1));

class TwoLeafForkTest : public testing::TestWithParam<model::ForkRow> {};

TEST_P(TwoLeafForkTest, GivesTheLeavesTheirData) {
  const model::ForkRow& c = GetParam();
  const Tree<CaveData> populated =
      populateTree(twoLeaves, c.g, c.nodeHeight, c.root, c.segmentIndex);
  ASSERT_EQ(populated.size(), 3u);
  EXPECT_EQ(populated.root().value(), c.root);  // a Fork keeps the data that reached it
  EXPECT_EQ(bitsOf(populated.root().left().value()), c.left);
  EXPECT_EQ(bitsOf(populated.root().right().value()), c.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoLeafForkTest, testing::ValuesIn(model::twoLeafForks),
                         testing::PrintToStringParamName());

// Two levels of Forks: the second level's halves spread from a parent that is no longer (0, 0).
TEST(PopulateTreeTest, FourStripsFromSeed42) {
  const IntTree four = Fork(0, Fork(0, Leaf(0), Leaf(16)), Fork(32, Leaf(32), Leaf(48)));
  const auto strips = stripsOf(populateTree(four, g42, 6.0f, segmentRoot, 1));
  ASSERT_EQ(strips.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(bitsOf(strips[i].value), model::fourStripsFrom42[i]) << i;
}

class ForkChoiceTest : public testing::TestWithParam<model::ChoiceRow> {};

// Choice 0 keeps the parent's kind on both sides; -1 may change only the right, 1 only the left.
TEST_P(ForkChoiceTest, ChangesAtMostOneSidesKind) {
  const model::ChoiceRow& c = GetParam();
  const CaveData root{0.0f, 0.0f, Waterfall};
  const Tree<CaveData> populated = populateTree(twoLeaves, seedGenerator(c.seed), 6.0f, root, 1);
  EXPECT_EQ(populated.root().left().value().eType, c.left);
  EXPECT_EQ(populated.root().right().value().eType, c.right);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ForkChoiceTest, testing::ValuesIn(model::forkChoices),
                         testing::PrintToStringParamName());

class SpreadHeightsTest : public testing::TestWithParam<model::SpreadRow> {};

TEST_P(SpreadHeightsTest, RaisesOnlyThinStrips) {
  const model::SpreadRow& c = GetParam();
  const auto [upper, lower] = spreadHeights(test::fromBits(c.v), test::fromBits(c.r));
  EXPECT_EQ(bitsOf(upper), c.upper) << upper;
  EXPECT_EQ(bitsOf(lower), c.lower) << lower;
}

INSTANTIATE_TEST_SUITE_P(Values, SpreadHeightsTest, testing::ValuesIn(model::spreads),
                         testing::PrintToStringParamName());

TEST(SpreadHeightsTest, SegmentRootChildrenAreRaisedToAThicknessOf04) {
  for (std::int32_t p = -64; p <= 127; p += 7) {
    const Tree<CaveData> t = populateTree(makeTree(p), seedGenerator(p), 6.0f, segmentRoot, 1);
    for (const CaveData& child : {t.root().left().value(), t.root().right().value()})
      EXPECT_NEAR(double{child.upper} + child.lower, 0.4, 1e-7) << p;
  }
}

class SegmentRuleTest : public testing::TestWithParam<model::RuleRow> {};

TEST_P(SegmentRuleTest, TakesTheFirstMatchingRow) {
  const model::RuleRow& c = GetParam();
  EXPECT_EQ(bitsOf(segmentRule(model::ruleInput, c.g, c.segmentIndex)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Indexes, SegmentRuleTest, testing::ValuesIn(model::segmentRules),
                         testing::PrintToStringParamName());

// u / 20 + 0.5 rounded once: rounding u / 20 first gives the next float up.
TEST(SegmentRuleTest, RowOf13RoundsOnce) {
  EXPECT_EQ(bitsOf(segmentRule(model::rowOf13Input, g42, 13)), model::rowOf13);
}

// A strip is a single node: no Fork steps, just the segment rule with the given generator.
TEST(PopulateTreeTest, SingleStripTakesTheSegmentRule) {
  const CaveData data{0.25f, 0.5f, Waterfall};
  for (const std::int32_t n : {0, 1, 5, 35, 13}) {
    const CaveData expected = segmentRule(data, g42, n);
    EXPECT_EQ(populateTree(Leaf(7), g42, 6.0f, data, n), Leaf(expected));
    EXPECT_EQ(populateTree(Player(7), g42, 6.0f, data, n), Player(expected));
  }
}

// When a Leaf turns into a Fork as the player comes nearer, its halves spread from the data that
// reached the Leaf, not from the Leaf's final data.
TEST(PopulateTreeTest, ALeafThatSplitsHandsOnTheDataBeforeItsRule) {
  const IntTree coarse = Fork(0, Leaf(0), Leaf(32));
  const IntTree fine = Fork(0, Fork(0, Leaf(0), Leaf(16)), Leaf(32));
  const std::int32_t index = 3;  // the row of 3 draws nothing
  const Tree<CaveData> a = populateTree(coarse, g42, 6.0f, segmentRoot, index);
  const Tree<CaveData> b = populateTree(fine, g42, 6.0f, segmentRoot, index);
  EXPECT_EQ(a.root().left().value(), segmentRule(b.root().left().value(), g42, index));
  EXPECT_EQ(a.root().right().value(), b.root().right().value());
}

// Every tree shape the frame builds for one segment, each relative column: the populated tree
// keeps the shape, and a strip at a given path gets the same data whatever the rest of the tree.
TEST(PopulateTreeTest, AStripsDataDependsOnlyOnItsPath) {
  for (const std::int32_t index : {1, 5, -13, 0, 33554431, INT32_MIN}) {
    SCOPED_TRACE(index);
    const RandomGenerator g = seedGenerator(wrappingAdd(-1673289139, index));
    std::map<std::string, CaveData> seen;
    for (std::int32_t p = -64; p <= 127; ++p) {
      const IntTree shape = makeTree(p);
      const Tree<CaveData> populated = populateTree(shape, g, 6.0f, segmentRoot, index);
      ASSERT_EQ(populated.size(), shape.size());
      for (std::size_t i = 0; i < shape.size(); ++i) {
        ASSERT_EQ(populated.nodes()[i].kind, shape.nodes()[i].kind);
        ASSERT_EQ(populated.nodes()[i].size, shape.nodes()[i].size);
      }
      EXPECT_EQ(populateTree(shape, g, 6.0f, segmentRoot, index), populated);
      for (const auto& strip : stripsOf(populated)) {
        const auto [it, added] = seen.emplace(strip.path, strip.value);
        if (!added) {
          EXPECT_EQ(bitsOf(it->second), bitsOf(strip.value)) << p << " " << strip.path;
        }
      }
    }
    EXPECT_GT(seen.size(), 64u);  // single columns and wider runs were both compared
  }
}

// Segment 0 holds the start column: a high ceiling and no entity in any strip.
TEST(PopulateTreeTest, SegmentZeroHasNoEntities) {
  const Tree<CaveData> t = populateTree(makeTree(32), seedGenerator(12345), 6.0f, segmentRoot, 0);
  for (const auto& strip : stripsOf(t)) {
    EXPECT_EQ(strip.value.upper, 100.0f);
    EXPECT_EQ(strip.value.eType, None);
  }
}

}  // namespace
}  // namespace caveworld

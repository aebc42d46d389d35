// The cave data of populated segment trees, bit for bit: a two-leaf Fork from seed 42 and its
// variants, the thickness rule, the segment rules, and that a strip's data depends only on its
// place in the tree.
//
// The expected bits come from a second model of the rules, written apart from src/, which also
// prints each step of the Fork from seed 42 and what rounding after every float operation would
// give instead. Regenerate with: python3 tools/reference/world_numbers.py population
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <map>

#include "TreeWalk.h"
#include "support/CaseNames.h"
#include "world/Maths.h"
#include "world/Treepopulate.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

using IntTree = Tree<std::int32_t>;
using test::stripsOf;

float fromBits(std::uint32_t b) {
  return std::bit_cast<float>(b);
}
std::uint32_t bitsOf(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// CaveData as float bits, so a failure shows which bit pattern differs.
struct DataBits {
  std::uint32_t upper, lower;
  EntityType eType;
  friend bool operator==(const DataBits&, const DataBits&) = default;
  friend std::ostream& operator<<(std::ostream& os, const DataBits& d) {
    return os << std::hex << "{0x" << d.upper << ", 0x" << d.lower << ", " << std::dec
              << static_cast<int>(d.eType) << "}";
  }
};
DataBits bitsOf(const CaveData& d) {
  return {bitsOf(d.upper), bitsOf(d.lower), d.eType};
}

constexpr EntityType None = EntityType::E_None;
constexpr EntityType TreeKind = EntityType::E_Tree;
constexpr EntityType Waterfall = EntityType::E_Waterfall;
constexpr CaveData segmentRoot{0.0f, 0.0f, TreeKind};
constexpr RandomGenerator g42{43, 1};  // seedGenerator(42)

const IntTree twoLeaves = Fork(0, Leaf(0), Leaf(1));

struct ForkCase {
  RandomGenerator g;
  float nodeHeight;
  CaveData root;
  std::int32_t segmentIndex;
  DataBits left, right;
};

void PrintTo(const ForkCase& c, std::ostream* os) {
  *os << "Gen" << c.g.seed1 << "_" << c.g.seed2 << "_Height" << test::floatName(c.nodeHeight)
      << "_Root" << test::floatName(c.root.upper) << "_" << test::floatName(c.root.lower)
      << "_Index" << test::intName(c.segmentIndex);
}

class TwoLeafForkTest : public testing::TestWithParam<ForkCase> {};

TEST_P(TwoLeafForkTest, GivesTheLeavesTheirData) {
  const ForkCase& c = GetParam();
  const Tree<CaveData> populated =
      populateTree(twoLeaves, c.g, c.nodeHeight, c.root, c.segmentIndex);
  ASSERT_EQ(populated.size(), 3u);
  EXPECT_EQ(populated.root().value(), c.root);  // a Fork keeps the data that reached it
  EXPECT_EQ(bitsOf(populated.root().left().value()), c.left);
  EXPECT_EQ(bitsOf(populated.root().right().value()), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoLeafForkTest,
    testing::Values(
        // From seed 42 at index 1: the choice is 1, and randomEntity(gE) gives E_None for the left
        // half.
        ForkCase{g42,
                 6.0f,
                 segmentRoot,
                 1,
                 {0xBD2A2DDC, 0x3EE21288, None},
                 {0x3ED40B16, 0xBC67C910, TreeKind}},
        // Both coins (from gB and gA2) are 1.
        ForkCase{g42,
                 6.0f,
                 segmentRoot,
                 5,
                 {0xBD2A2DDC, 0x401C4251, None},
                 {0x3ED40B16, 0x3FFE306E, TreeKind}},
        ForkCase{g42,
                 6.0f,
                 segmentRoot,
                 0,
                 {0x42C80000, 0x3EE21288, None},
                 {0x42C80000, 0xBC67C910, None}},
        ForkCase{g42,
                 6.0f,
                 segmentRoot,
                 7,
                 {0xBDAA2DDC, 0x3EE21288, Waterfall},
                 {0x3F540B16, 0xBC67C910, Waterfall}},
        ForkCase{g42,
                 6.0f,
                 segmentRoot,
                 13,
                 {0x3EFEEFB7, 0x3F05A6DD, None},
                 {0x3F054D14, 0x3EFFA349, TreeKind}},
        // A parent whose upper and lower differ: the left half spreads from the upper alone, the
        // right half from the lower alone.
        ForkCase{g42,
                 6.0f,
                 {0.5f, 0.3f, TreeKind},
                 1,
                 {0x3E8453DE, 0x3F3DD611, None},
                 {0x3F039F24, 0x3DAFD3AC, TreeKind}},
        // At heights 4, 3 and 1 the offset bound h / 20 + 0.01 rounded once is a float below the
        // one rounded twice; these parents let the last bit of the offset show.
        ForkCase{{3, 1},
                 4.0f,
                 {fromBits(0x3DE73475), fromBits(0x3DE73475), TreeKind},
                 1,
                 {0x373D6000, 0x3E673180, Waterfall},
                 {0x3E38862B, 0x3D3AB928, TreeKind}},
        ForkCase{{2, 1},
                 3.0f,
                 {fromBits(0x3D387F08), fromBits(0x3D387F08), TreeKind},
                 1,
                 {0x3E4CCDFB, 0x3E948591, TreeKind},
                 {0x3E436C38, 0x3E993673, TreeKind}},
        ForkCase{{8, 1},
                 1.0f,
                 {fromBits(0x3DE147AE), fromBits(0x3DE147AE), TreeKind},
                 1,
                 {0x3D7997AF, 0x3E22E1C2, Waterfall},
                 {0x3E168919, 0x3D957D2A, TreeKind}}),
    testing::PrintToStringParamName());

// Two levels of Forks: the second level's halves spread from a parent that is no longer (0, 0).
TEST(PopulateTreeTest, FourStripsFromSeed42) {
  const IntTree four = Fork(0, Fork(0, Leaf(0), Leaf(16)), Fork(32, Leaf(32), Leaf(48)));
  const auto strips = stripsOf(populateTree(four, g42, 6.0f, segmentRoot, 1));
  ASSERT_EQ(strips.size(), 4u);
  const DataBits expected[] = {{0x3CBDE158, 0x3E966340, None},
                               {0x3E813721, 0x3F2176F8, None},
                               {0x3F0718F0, 0x3E99E44C, TreeKind},
                               {0xBD7F5524, 0x3EDE3AE0, TreeKind}};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(bitsOf(strips[i].value), expected[i]) << i;
}

struct ChoiceCase {
  std::int32_t seed;
  EntityType left, right;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "Seed" << test::intName(c.seed);
}

class ForkChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// Choice 0 keeps the parent's kind on both sides; -1 may change only the right, 1 only the left.
TEST_P(ForkChoiceTest, ChangesAtMostOneSidesKind) {
  const ChoiceCase& c = GetParam();
  const CaveData root{0.0f, 0.0f, Waterfall};
  const Tree<CaveData> populated = populateTree(twoLeaves, seedGenerator(c.seed), 6.0f, root, 1);
  EXPECT_EQ(populated.root().left().value().eType, c.left);
  EXPECT_EQ(populated.root().right().value().eType, c.right);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ForkChoiceTest,
                         testing::Values(ChoiceCase{1, Waterfall, Waterfall},   // choice 0
                                         ChoiceCase{14, Waterfall, None},       // choice -1
                                         ChoiceCase{4, Waterfall, TreeKind},    // choice -1
                                         ChoiceCase{5, None, Waterfall},        // choice 1
                                         ChoiceCase{10, TreeKind, Waterfall}),  // choice 1
                         testing::PrintToStringParamName());

struct SpreadCase {
  std::uint32_t v, r;
  std::uint32_t upper, lower;
};

void PrintTo(const SpreadCase& c, std::ostream* os) {
  *os << std::hex << std::uppercase << "V0x" << c.v << "_R0x" << c.r;
}

class SpreadHeightsTest : public testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadHeightsTest, RaisesOnlyThinStrips) {
  const SpreadCase& c = GetParam();
  const auto [upper, lower] = spreadHeights(fromBits(c.v), fromBits(c.r));
  EXPECT_EQ(bitsOf(upper), c.upper) << upper;
  EXPECT_EQ(bitsOf(lower), c.lower) << lower;
}

INSTANTIATE_TEST_SUITE_P(
    Values, SpreadHeightsTest,
    testing::Values(
        // 0.1 + 0.1 is exactly the float 0.2: not greater, so both are raised to 0.3.
        SpreadCase{0x3DCCCCCD, 0x00000000, 0x3E99999A, 0x3E99999A},
        // 0.5 and 0.3: the sum 1.0 keeps (0.8, 0.2) as they are.
        SpreadCase{0x3F000000, 0x3E99999A, 0x3F4CCCCD, 0x3E4CCCCC},
        // Rounded once from double; rounding a = v + r and b = v - r to float first, then the
        // boost, changes the last bits of these.
        SpreadCase{0xBE2164B7, 0x3DCBE7BD, 0x3E115BF4, 0xBD6A2F22},
        SpreadCase{0xBD6CD6E6, 0x3E00D751, 0x3E893732, 0x3C85FE14},
        // The comparison is on the exact double sum: 2 v, just the float 0.2, so both are raised.
        // Summing a and b rounded to float gives more than 0.2 and would keep
        // (0x3E000001, 0x3D999999).
        SpreadCase{0x3DCCCCCD, 0x3CCCCCD1, 0x3EA66667, 0x3E8CCCCD}),
    testing::PrintToStringParamName());

TEST(SpreadHeightsTest, SegmentRootChildrenAreRaisedToAThicknessOf04) {
  for (std::int32_t p = -64; p <= 127; p += 7) {
    const Tree<CaveData> t = populateTree(makeTree(p), seedGenerator(p), 6.0f, segmentRoot, 1);
    for (const CaveData& child : {t.root().left().value(), t.root().right().value()})
      EXPECT_NEAR(double{child.upper} + child.lower, 0.4, 1e-7) << p;
  }
}

struct RuleCase {
  std::int32_t segmentIndex;
  RandomGenerator g;
  DataBits expected;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << "Index" << test::intName(c.segmentIndex) << "_Gen" << c.g.seed1 << "_" << c.g.seed2;
}

class SegmentRuleTest : public testing::TestWithParam<RuleCase> {};

constexpr CaveData ruleInput{0.3f, 0.7f, TreeKind};  // 0x3E99999A, 0x3F333333
constexpr RandomGenerator coinZero{1168723366, 280080821};

TEST_P(SegmentRuleTest, TakesTheFirstMatchingRow) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(bitsOf(segmentRule(ruleInput, c.g, c.segmentIndex)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, SegmentRuleTest,
    testing::Values(RuleCase{0, g42, {0x42C80000, 0x3F333333, None}},
                    RuleCase{15, g42, {0x3F4CCCCD, 0x3F99999A, TreeKind}},  // 3 before 5
                    RuleCase{21, g42, {0x3F4CCCCD, 0x3F99999A, TreeKind}},  // 3 before 7
                    RuleCase{-3, g42, {0x3F4CCCCD, 0x3F99999A, TreeKind}},
                    RuleCase{35, g42, {0x3E99999A, 0x402CCCCD, TreeKind}},  // coin 1: l + 2
                    RuleCase{-10, g42, {0x3E99999A, 0x402CCCCD, TreeKind}},
                    RuleCase{35, coinZero, {0x3E99999A, 0x3F333333, TreeKind}},
                    RuleCase{77, g42, {0x3F19999A, 0x3F333333, Waterfall}},
                    RuleCase{-77, g42, {0x3F19999A, 0x3F333333, Waterfall}},
                    RuleCase{143, g42, {0x3E19999A, 0x3EB33333, None}},
                    RuleCase{13, g42, {0x3F03D70A, 0x3F08F5C3, TreeKind}},
                    RuleCase{26, g42, {0x3F03D70A, 0x3F08F5C3, TreeKind}},
                    RuleCase{169, g42, {0x3F03D70A, 0x3F08F5C3, TreeKind}},
                    RuleCase{-13, g42, {0x3F03D70A, 0x3F08F5C3, TreeKind}},
                    RuleCase{1, g42, {0x3E99999A, 0x3F333333, TreeKind}},
                    RuleCase{2, g42, {0x3E99999A, 0x3F333333, TreeKind}},
                    RuleCase{4, g42, {0x3E99999A, 0x3F333333, TreeKind}},
                    RuleCase{17, g42, {0x3E99999A, 0x3F333333, TreeKind}},
                    RuleCase{19, g42, {0x3E99999A, 0x3F333333, TreeKind}},
                    RuleCase{INT32_MIN, g42, {0x3E99999A, 0x3F333333, TreeKind}}),
    testing::PrintToStringParamName());

// u / 20 + 0.5 rounded once: rounding u / 20 first gives the next float up.
TEST(SegmentRuleTest, RowOf13RoundsOnce) {
  const CaveData in{fromBits(0x40350321), 0.7f, TreeKind};
  EXPECT_EQ(bitsOf(segmentRule(in, g42, 13)), (DataBits{0x3F2433D3, 0x3F08F5C3, TreeKind}));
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

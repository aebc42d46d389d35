// The start state, the constants, the level table and its helpers, and the random strip kind.
#include <gtest/gtest.h>

#include <climits>

#include "WorldNumbers.h"
#include "support/CaseNames.h"
#include "support/FloatBits.h"
#include "world/Consts.h"
#include "world/Entities.h"
#include "world/Grid.h"
#include "world/Points.h"

namespace caveworld {
namespace {

using test::bitsOf;

// The player's y and velocity are compared by bit pattern, so a value that only rounds close to
// the expected one still fails.
TEST(InitialStateTest, StartsEveryGameAtTheStartColumn) {
  const RandomGenerator g{43, 1};
  const GameState s = initialState(g, true, 0);
  EXPECT_EQ(s.player.pos.column, 32);
  EXPECT_EQ(bitsOf(s.player.pos.y), 0xBF800000u);     // -1.0
  EXPECT_EQ(bitsOf(s.player.velocity), 0x3BA3D70Au);  // 0.005
  EXPECT_FALSE(s.player.engine);
  EXPECT_EQ(s.level, initialLevel());
  EXPECT_EQ(s.gen, g);  // neither split nor advanced
  // Bit comparison also tells +0.0 from -0.0, which EXPECT_EQ on floats would treat as equal.
  EXPECT_EQ(bitsOf(s.time), 0u);
  EXPECT_TRUE(s.title);
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.maxscore, 0);
}

// Since the expected state is built by initialState itself, this pins the title flag and the best
// score as the only fields these two arguments change; every other field must match through
// GameState's operator==.
TEST(InitialStateTest, DiffersOnlyInTitleAndBestScore) {
  const RandomGenerator g{43, 1};
  GameState expected = initialState(g, true, 0);
  expected.title = false;
  expected.maxscore = 7;
  EXPECT_EQ(initialState(g, false, 7), expected);
}

TEST(ConstsTest, HoldTheBuiltInValues) {
  EXPECT_EQ(memory(), 14);
  EXPECT_EQ(startColumn, 32);
  EXPECT_EQ(msInterval, 50);
  EXPECT_EQ(levelsize, 14);
  EXPECT_EQ(bitsOf(tilesize), 0x3E4CCCCDu);
}

// level1() is indexed [x][y], with x the column and y counted upward, while levelRows() is written
// top row first, so cell (x, y) is row 13 - y, column x; for example, level[1][11] is row 2,
// column 1.
TEST(Level1Test, IsTheTableTurnedColumnFirstFromTheBottom) {
  const auto& level = level1();
  int ones = 0;
  for (int x = 0; x < levelsize; ++x) {
    for (int y = 0; y < levelsize; ++y) {
      ones += level[x][y];
      // For y = 0, the bottom row, this reads levelRows()[13], the last written row.
      EXPECT_EQ(level[x][y], levelRows()[13 - y][x]) << x << "," << y;
    }
    // Together the four checks in each pass make the whole border solid: columns 0 and 13, and
    // rows 0 and 13.
    EXPECT_EQ(level[x][0], 1);
    EXPECT_EQ(level[x][13], 1);
    EXPECT_EQ(level[0][x], 1);
    EXPECT_EQ(level[13][x], 1);
  }
  EXPECT_EQ(ones, 57);
  // These spot checks reach cells inside the border, which the loop's border checks do not cover.
  EXPECT_EQ(level[1][11], 1);
  EXPECT_EQ(level[1][12], 0);
  EXPECT_EQ(level[1][10], 0);
  EXPECT_EQ(level[5][12], 1);
  EXPECT_EQ(level[6][7], 1);
  EXPECT_EQ(level[7][7], 1);
  EXPECT_EQ(level[8][7], 1);
  EXPECT_EQ(level[9][7], 0);
  EXPECT_EQ(level[5][7], 0);
}

// loadLevel sets a cell only when it holds exactly 1, so 2 and -1 give false even though they are
// nonzero.
TEST(LoadLevelTest, FlagsOnlyTheOnes) {
  LevelTable<std::int32_t> table{};
  table[2][3] = 1;
  table[4][5] = 2;
  table[6][7] = -1;
  const LevelGrid grid = loadLevel(table);
  EXPECT_TRUE(grid[2][3]);
  EXPECT_FALSE(grid[4][5]);
  EXPECT_FALSE(grid[6][7]);

  // initialLevel() must have as many set cells as level1() has ones, which ties it to that table
  // through the same rule.
  int set = 0;
  for (const auto& column : initialLevel())
    for (bool cell : column) set += cell;
  EXPECT_EQ(set, 57);
}

class RandomEntityTest : public testing::TestWithParam<model::KindRow> {};

// Each row pairs a generator with the kind that randomEntity must pick from it.
TEST_P(RandomEntityTest, MapsTheDrawToAKind) {
  EXPECT_EQ(randomEntity(GetParam().g), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Generators, RandomEntityTest, testing::ValuesIn(model::randomEntities),
                         testing::PrintToStringParamName());

// The direction picks an axis step, and from and to are cells written as (first, second).
struct MoveCase {
  std::int32_t direction;
  CellPosition from, to;
};

// The name shows the direction and the start cell but not the target, so that each case gets a
// unique, readable name.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << "Direction" << test::intName(c.direction) << "_From" << test::intName(c.from.first) << "_"
      << test::intName(c.from.second);
}

class MovedirTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MovedirTest, StepsOnTheTorus) {
  EXPECT_EQ(movedir(GetParam().direction, GetParam().from), GetParam().to);
}

// Direction 3 adds one to first modulo 14 (13 becomes 0), 2 subtracts one, and 0 and 1 do the same
// on second; 4 and -1 leave the cell alone. Off-grid cells come back in, for example 20 + 1 = 21,
// and 21 mod 14 = 7. INT32_MAX + 1 wraps to INT32_MIN, whose floor remainder by 14 is 12, and
// INT32_MIN - 1 wraps to INT32_MAX, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, MovedirTest,
    testing::Values(MoveCase{3, {13, 5}, {0, 5}}, MoveCase{2, {0, 5}, {13, 5}},
                    MoveCase{0, {4, 13}, {4, 0}}, MoveCase{1, {4, 0}, {4, 13}},
                    MoveCase{4, {20, -3}, {20, -3}}, MoveCase{-1, {20, -3}, {20, -3}},
                    MoveCase{3, {20, -3}, {7, -3}}, MoveCase{1, {2, -5}, {2, 8}},
                    MoveCase{3, {INT32_MAX, 0}, {12, 0}}, MoveCase{1, {0, INT32_MIN}, {0, 1}}),
    testing::PrintToStringParamName());

// A value-initialised LevelGrid has every cell false, so there is nothing to list.
TEST(PointsTest, EmptyGridHasNoPoints) {
  EXPECT_TRUE(points(LevelGrid{}).empty());
}

// Only the count and the leading entries are compared, the entries bit for bit.
TEST(PointsTest, ListsTheLevelColumnByColumn) {
  const std::vector<Point3> ps = points(initialLevel());
  ASSERT_EQ(ps.size(), model::levelPointCount);
  for (std::size_t i = 0; i < std::size(model::firstLevelPoints); ++i)
    EXPECT_EQ((model::PointBits{bitsOf(ps[i].x), bitsOf(ps[i].y), bitsOf(ps[i].z)}),
              model::firstLevelPoints[i])
        << i;
}

}  // namespace
}  // namespace caveworld

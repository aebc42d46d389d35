// The pure rules of the game loop, tested without a window or a fake: the tick's step and score,
// where segments are drawn, the timing of trees and drips, the crash test, the game a crash starts
// and the page a title counter shows.
#include "game/Rules.h"

// The rules reach no GL or GLUT header, not even through the headers they include.
#if defined(GL_VERSION_1_1) || defined(GLUT_API_VERSION)
#error "game/Rules.h includes a GL or GLUT header"
#endif

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <utility>

#include "TickStates.h"
#include "support/CaseNames.h"
#include "world/Maths.h"
#include "world/Segments.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

using test::stateWith;

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();

// ---------------------------------------------------------------------------------------------
// The tick.

std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

struct Motion {
  float y, velocity;
  bool engine;
  float nextY, nextVelocity;
};

void PrintTo(const Motion& m, std::ostream* os) {
  *os << (m.engine ? "EngineOn" : "EngineOff") << "_Y" << test::floatName(m.y) << "_Velocity"
      << test::floatName(m.velocity);
}

class StepMotion : public testing::TestWithParam<Motion> {};

TEST_P(StepMotion, MovesByTheOldVelocityAndChangesItByTheEngine) {
  const Motion m = GetParam();
  const GameState next = stepGameState(stateWith(m.y, m.velocity, m.engine));
  EXPECT_EQ(bits(next.player.pos.y), bits(m.nextY));
  EXPECT_EQ(bits(next.player.velocity), bits(m.nextVelocity));
  EXPECT_EQ(next.player.engine, m.engine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepMotion,
    testing::Values(
        // Engine off: the fall speeds up by the float nearest 0.001 (0x3A83126F).
        Motion{-1.0f, 0.005f, false, -0.995f, 0.006f},
        Motion{-0.995f, 0.006f, false, -0.989f, 0.007f},
        // Engine on: slows while strictly below -3.0 in height ...
        Motion{-2.9f, 0.25f, true, -2.65f, 0.249f}, Motion{-2.75f, -0.5f, true, -3.25f, -0.501f},
        // ... and stops at -3.0 or above, one step beyond, then rests there.
        Motion{-3.0f, -0.2f, true, -3.2f, 0.0f}, Motion{-3.25f, -0.501f, true, -3.751f, 0.0f},
        Motion{-3.751f, 0.0f, true, -3.751f, 0.0f},
        // Engine off again from rest.
        Motion{-3.751f, 0.0f, false, -3.751f, 0.001f}),
    testing::PrintToStringParamName());

struct Distance {
  std::int32_t column, score;
};

void PrintTo(const Distance& d, std::ostream* os) {
  *os << "Column" << test::intName(d.column);
}

class DistanceScore : public testing::TestWithParam<Distance> {};

TEST_P(DistanceScore, IsTensOfColumnsFromTheStart) {
  EXPECT_EQ(distanceScore(GetParam().column), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceScore,
    testing::Values(Distance{32, 0}, Distance{41, 0}, Distance{23, 0}, Distance{42, 1},
                    Distance{22, 1}, Distance{0, 3}, Distance{-1, 3}, Distance{72, 4},
                    // The difference wraps like the column itself: INT_MIN lies 2147483616 from
                    // 32 going down past INT_MAX. At INT_MIN + 32 the difference is INT_MIN,
                    // whose int abs would overflow; its magnitude is 2^31.
                    Distance{intMax, 214748361}, Distance{intMin, 214748361},
                    Distance{intMin + 32, 214748364}),
    testing::PrintToStringParamName());

TEST(StepGameState, ScoreTakesTheLargerOfItselfAndTheDistance) {
  GameState s = stateWith(-1.0f, 0.0f, false, 32);
  s.score = 3;
  EXPECT_EQ(stepGameState(s).score, 3);  // the page counter is never lowered
  s.player.pos.column = 100;             // distance 68: 6 tens
  EXPECT_EQ(stepGameState(s).score, 6);
  s.score = 9;
  EXPECT_EQ(stepGameState(s).score, 9);
}

TEST(StepGameState, CountsTimeUntilFloatsCanNoLongerAddOne) {
  GameState s = stateWith(-1.0f, 0.0f, false);
  s.time = 41.0f;
  EXPECT_EQ(stepGameState(s).time, 42.0f);
  s.time = 16777216.0f;
  EXPECT_EQ(stepGameState(s).time, 16777216.0f);
}

TEST(StepGameState, LeavesTheOtherFieldsAlone) {
  GameState s = stateWith(-1.0f, 0.005f, true, 50);
  s.title = true;
  s.score = 1;
  s.maxscore = 12;
  s.level[3][4] = !s.level[3][4];
  const GameState next = stepGameState(s);
  EXPECT_EQ(next.level, s.level);
  EXPECT_EQ(next.gen, s.gen);  // the same generator, not advanced
  EXPECT_TRUE(next.title);     // the tick steps the title screens as well
  EXPECT_EQ(next.maxscore, 12);
  EXPECT_EQ(next.player.pos.column, 50);
}

// ---------------------------------------------------------------------------------------------
// Where segments are drawn. The relative columns of the three segments run from 64 to 127, 0 to
// 63 and -64 to -1; the extreme columns of the int range give those of columns 0 and 63.

struct CentreCase {
  std::int32_t relative;
  float centre;
};

void PrintTo(const CentreCase& c, std::ostream* os) {
  *os << "Relative" << test::intName(c.relative);
}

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
        CentreCase{127, -2.2320316f}, CentreCase{63, 0.1679686f}, CentreCase{-1, 2.5679686f}),
    testing::PrintToStringParamName());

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

// ---------------------------------------------------------------------------------------------
// Trees and drips.

struct BarCase {
  float time, h;
  BarSpan span;
};

void PrintTo(const BarCase& c, std::ostream* os) {
  *os << "Time" << test::floatName(c.time) << "_Height" << test::floatName(c.h);
}

class TreeBar : public testing::TestWithParam<BarCase> {};

TEST_P(TreeBar, GrowsThenLiftsOffOverA250TickPeriod) {
  const BarCase c = GetParam();
  const BarSpan span = treeBarSpan(c.time, c.h);
  EXPECT_FLOAT_EQ(span.foot, c.span.foot);
  EXPECT_FLOAT_EQ(span.top, c.span.top);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeBar,
    testing::Values(BarCase{0.0f, 2.0f, {0.0f, 0.0f}},      // a bar of no length on the floor
                    BarCase{50.0f, 2.0f, {0.0f, 1.0f}},     // growing
                    BarCase{100.0f, 2.0f, {0.0f, 2.0f}},    // floor to ceiling exactly
                    BarCase{350.0f, 2.0f, {0.0f, 2.0f}},    // the same point of the next period
                    BarCase{150.0f, 2.0f, {1.0f, 3.0f}},    // the foot rises, the top passes 1 H
                    BarCase{249.0f, 1.0f, {1.49f, 2.49f}},  // the rise is limited at 100, not 1
                    BarCase{250.0f, 2.0f, {0.0f, 0.0f}},    // a new period
                    BarCase{-50.0f, 2.0f, {2.0f, 4.0f}},    // the remainder lies in 0 to 250
                    BarCase{16777216.0f, 1.0f, {1.16f, 2.16f}},  // 2^24 mod 250 = 216
                    BarCase{150.0f, 0.0f, {0.0f, 0.0f}}),        // no open height
    testing::PrintToStringParamName());

struct DripCase {
  float time, h, drop;
};

void PrintTo(const DripCase& c, std::ostream* os) {
  *os << "Time" << test::floatName(c.time) << "_Height" << test::floatName(c.h);
}

class Drip : public testing::TestWithParam<DripCase> {};

TEST_P(Drip, WaitsAtTheCeilingThenFallsOverA160TickPeriod) {
  const DripCase c = GetParam();
  EXPECT_FLOAT_EQ(dripDrop(c.time, c.h), c.drop);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drip,
                         testing::Values(DripCase{0.0f, 2.0f, 0.0f}, DripCase{80.0f, 2.0f, 0.0f},
                                         DripCase{81.0f, 80.0f, 1.0f}, DripCase{120.0f, 2.0f, 1.0f},
                                         DripCase{159.0f, 80.0f, 79.0f},
                                         DripCase{160.0f, 2.0f, 0.0f},
                                         DripCase{-40.0f, 2.0f, 1.0f}),
                         testing::PrintToStringParamName());

TEST(SingleColumnLimit, IsHalfToTheSixth) {
  EXPECT_EQ(singleColumnLimit(), 0.015625f);
}

// ---------------------------------------------------------------------------------------------
// The crash test and the game a crash starts.

// The vertical position whose box has its bottom (or top) exactly at t, found by stepping floats:
// the box edges are -y -+ 0.0375 in float arithmetic, which a plain subtraction cannot invert.
float yWithEdgeAt(float t, float offset) {
  float y = -(t - offset);
  for (int i = 0; i < 64 && -y + offset != t; ++i)
    y = std::nextafter(y, (-y + offset > t) ? HUGE_VALF : -HUGE_VALF);
  EXPECT_EQ(-y + offset, t);
  return y;
}
float yWithBoxBottomAt(float t) {
  return yWithEdgeAt(t, -0.0375f);
}
float yWithBoxTopAt(float t) {
  return yWithEdgeAt(t, 0.0375f);
}

StripData strip(float ceiling, float floor, EntityType e) {
  return {{ceiling, floor}, e};
}

struct SafeCase {
  const char* what;
  std::optional<StripData> strip;
  float time, y;
  bool safe;
};

void PrintTo(const SafeCase& c, std::ostream* os) {
  *os << test::wordsName(c.what);
}

class PlayerSafe : public testing::TestWithParam<SafeCase> {};

TEST_P(PlayerSafe, AnswersAsTheCaveAndItsEntityStand) {
  const SafeCase c = GetParam();
  EXPECT_EQ(playerSafe(c.strip, c.time, c.y), c.safe);
}

// The box at y = 0 spans -0.0375 to 0.0375. Tree strips of height 2 (floor -1, ceiling 1): at
// time t < 100 the bar reaches t/50 - 1; from 100 to 200 it lifts off, its foot at (t-100)/50 - 1.
const EntityType none = EntityType::E_None;
const EntityType tree = EntityType::E_Tree;
const EntityType fall = EntityType::E_Waterfall;

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSafe,
    testing::Values(
        SafeCase{"no strip", std::nullopt, 0.0f, 0.0f, false},
        SafeCase{"open cave", strip(0.5f, -0.5f, none), 0.0f, 0.0f, true},
        SafeCase{"top on the ceiling", strip(0.0375f, -1.0f, none), 0.0f, 0.0f, false},
        SafeCase{"above the ceiling", strip(0.0f, -1.0f, none), 0.0f, 0.0f, false},
        SafeCase{"bottom on the floor", strip(1.0f, -0.0375f, none), 0.0f, 0.0f, false},
        SafeCase{"below the floor", strip(1.0f, 0.5f, none), 0.0f, 0.0f, false},
        SafeCase{"ceiling below floor", strip(-1.0f, 1.0f, none), 0.0f, 0.0f, false},
        SafeCase{"tree at time 0 lies on the floor", strip(1.0f, -1.0f, tree), 0.0f, 0.0f, true},
        SafeCase{"growing bar below the box", strip(1.0f, -1.0f, tree), 48.0f, 0.0f, true},
        SafeCase{"growing bar into the box", strip(1.0f, -1.0f, tree), 50.0f, 0.0f, false},
        SafeCase{"bar tops out past the box", strip(1.0f, -1.0f, tree), 100.0f, 0.0f, false},
        SafeCase{"lifting bar through the box", strip(1.0f, -1.0f, tree), 150.0f, 0.0f, false},
        SafeCase{"box wholly below the lifting bar", strip(1.0f, -1.0f, tree), 150.0f, 0.5f, true},
        SafeCase{"tree period wraps", strip(1.0f, -1.0f, tree), 250.0f, 0.0f, true},
        SafeCase{"drip waits at the ceiling", strip(1.0f, -1.0f, fall), 80.0f, -0.9f, true},
        SafeCase{"drip falls through the box", strip(1.0f, -1.0f, fall), 120.0f, 0.0f, false},
        SafeCase{"drip still above the box", strip(1.0f, -1.0f, fall), 100.0f, 0.0f, true},
        SafeCase{"drip already below the box", strip(1.0f, -1.0f, fall), 140.0f, 0.0f, true}),
    testing::PrintToStringParamName());

TEST(PlayerSafeEdges, TouchingTheBarOrTheDripExactlyIsSafe) {
  // Tree at time 50, height 2: the bar reaches from -1 to 0.
  const StripData bar = strip(1.0f, -1.0f, tree);
  EXPECT_TRUE(playerSafe(bar, 50.0f, yWithBoxBottomAt(0.0f)));
  EXPECT_FALSE(playerSafe(bar, 50.0f, std::nextafter(yWithBoxBottomAt(0.0f), 1.0f)));
  // Tree at time 150: the bar's foot is at 0.
  EXPECT_TRUE(playerSafe(bar, 150.0f, yWithBoxTopAt(0.0f)));
  EXPECT_FALSE(playerSafe(bar, 150.0f, std::nextafter(yWithBoxTopAt(0.0f), -1.0f)));
  // Drip at time 120: halfway down, at 0.
  const StripData drip = strip(1.0f, -1.0f, fall);
  EXPECT_TRUE(playerSafe(drip, 120.0f, yWithBoxBottomAt(0.0f)));
  EXPECT_TRUE(playerSafe(drip, 120.0f, yWithBoxTopAt(0.0f)));
  EXPECT_FALSE(playerSafe(drip, 120.0f, std::nextafter(yWithBoxTopAt(0.0f), -1.0f)));
}

TEST(PlayerSafeEdges, TheCaveEdgesAreCrashesWhenMetExactly) {
  const float y = 0.3f;
  const float top = -y + 0.0375f, bottom = -y - 0.0375f;
  EXPECT_FALSE(playerSafe(strip(top, -1.0f, none), 0.0f, y));
  EXPECT_TRUE(playerSafe(strip(std::nextafter(top, 1.0f), -1.0f, none), 0.0f, y));
  EXPECT_FALSE(playerSafe(strip(1.0f, bottom, none), 0.0f, y));
  EXPECT_TRUE(playerSafe(strip(1.0f, std::nextafter(bottom, -1.0f), none), 0.0f, y));
}

struct CrashCase {
  std::int32_t score, maxscore, carried;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
  *os << "Score" << test::intName(c.score) << "_Best" << test::intName(c.maxscore);
}

class CrashState : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashState, StartsANewGameCarryingTheBestScore) {
  const RandomGenerator gen{1234, 5678};
  const CrashCase c = GetParam();
  const GameState next = crashState(gen, c.score, c.maxscore);
  EXPECT_EQ(next, initialState(shuffle(gen), false, c.carried));
  EXPECT_NE(next.gen, gen);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrashState,
                         testing::Values(CrashCase{3, 5, 5}, CrashCase{7, 5, 7}, CrashCase{0, 0, 0},
                                         CrashCase{-2, -5, -2}),
                         testing::PrintToStringParamName());

// ---------------------------------------------------------------------------------------------
// The title screens.

struct PageCase {
  std::int32_t counter, page;
};

void PrintTo(const PageCase& c, std::ostream* os) {
  *os << "Counter" << test::intName(c.counter);
}

class TitlePage : public testing::TestWithParam<PageCase> {};

TEST_P(TitlePage, NamesWhatAFrameShows) {
  EXPECT_EQ(titlePage(GetParam().counter), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlePage,
                         testing::Values(PageCase{0, 0}, PageCase{1, 1}, PageCase{3, 3},
                                         PageCase{4, 3},
                                         PageCase{std::numeric_limits<std::int32_t>::max(), 3},
                                         PageCase{-1, 0}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace caveworld

// The player's box, the crash test against the player's own strip, and the state a crash stores.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/Display.h"
#include "support/CallLog.h"
#include "support/GlFake.h"
#include "world/Maths.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using Log = std::vector<std::string>;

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

std::ostream& operator<<(std::ostream& os, const SafeCase& c) {
  return os << c.what;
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
        SafeCase{"drip already below the box", strip(1.0f, -1.0f, fall), 140.0f, 0.0f, true}));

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

class DrawPlayer : public testing::Test {
 protected:
  void SetUp() override { test::resetFakeGlut(); }
  void TearDown() override { test::resetFakeGlut(); }
};

TEST_F(DrawPlayer, IsABoxWhiteWhenSafeAndRedOnACrash) {
  const float top = 0.5f + 0.0375f, bottom = 0.5f - 0.0375f;  // y = -0.5
  const Log vertices{call("glVertex2f", 1.337f, top), call("glVertex2f", 1.3645f, top),
                     call("glVertex2f", 1.3645f, bottom), call("glVertex2f", 1.337f, bottom),
                     call("glEnd")};
  drawPlayer(true, -0.5f);
  Log expected{call("glBegin", GL_POLYGON), call("glColor3f", 1.0f, 1.0f, 1.0f)};
  expected.insert(expected.end(), vertices.begin(), vertices.end());
  EXPECT_EQ(callLog(), expected);

  test::clearCallLog();
  drawPlayer(false, -0.5f);
  expected[1] = call("glColor3f", 1.0f, 0.0f, 0.0f);
  EXPECT_EQ(callLog(), expected);
}

struct CrashCase {
  std::int32_t score, maxscore, carried;
};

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
                                         CrashCase{-2, -5, -2}));

TEST(CrashRestart, StoresTheNewGameThenPlaysTheCrashSound) {
  test::resetFakeGlut();
  const RandomGenerator gen{99, 77};
  StateCell cell{initialState(gen, false, 0)};
  cell.store([&] {
    GameState s = cell.read();
    s.score = 9;
    s.time = 55.0f;
    return s;
  }());
  crashRestart(gen, 9, 4, cell);
  EXPECT_EQ(cell.read(), crashState(gen, 9, 4));
  EXPECT_EQ(callLog(), Log{"play_crash()"});
  test::resetFakeGlut();
}

}  // namespace
}  // namespace caveworld

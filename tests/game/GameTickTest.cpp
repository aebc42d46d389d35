// The game tick: the pure step from one state to the next, and the timer callback around it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "game/Display.h"
#include "support/CallLog.h"
#include "support/GlFake.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using test::fakeGlut;

constexpr RandomGenerator someGen{12345, 678};

GameState stateWith(float y, float velocity, bool engine, std::int32_t column = startColumn) {
  GameState s = initialState(someGen, false, 4);
  s.player = Entity{{column, y}, velocity, engine};
  return s;
}

std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

struct Motion {
  float y, velocity;
  bool engine;
  float nextY, nextVelocity;
};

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
        Motion{-3.751f, 0.0f, false, -3.751f, 0.001f}));

struct Distance {
  std::int32_t column, score;
};

class DistanceScore : public testing::TestWithParam<Distance> {};

TEST_P(DistanceScore, IsTensOfColumnsFromTheStart) {
  EXPECT_EQ(distanceScore(GetParam().column), GetParam().score);
}

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceScore,
    testing::Values(Distance{32, 0}, Distance{41, 0}, Distance{23, 0}, Distance{42, 1},
                    Distance{22, 1}, Distance{0, 3}, Distance{-1, 3}, Distance{72, 4},
                    // The difference wraps like the column itself: INT_MIN lies 2147483616 from
                    // 32 going down past INT_MAX. At INT_MIN + 32 the difference is INT_MIN,
                    // whose int abs would overflow; its magnitude is 2^31.
                    Distance{intMax, 214748361}, Distance{intMin, 214748361},
                    Distance{intMin + 32, 214748364}));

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

class Tick : public testing::Test {
 protected:
  void SetUp() override {
    test::resetFakeGlut();
    bindStateCell(cell);
  }
  void TearDown() override { test::resetFakeGlut(); }
  StateCell cell{stateWith(-1.0f, 0.005f, false, 90)};
};

TEST_F(Tick, StoresTheStepThenPostsARedisplayThenRearmsItself) {
  const GameState before = cell.read();
  GameState seenAtRedisplay = before;
  fakeGlut().onCall = [&](std::string_view name) {
    if (name == "glutPostRedisplay") seenAtRedisplay = cell.read();
  };
  tick(0);
  EXPECT_EQ(seenAtRedisplay, stepGameState(before));
  EXPECT_EQ(cell.read(), stepGameState(before));
  EXPECT_EQ(callLog(), (std::vector<std::string>{call("glutPostRedisplay"),
                                                 call("glutTimerFunc", 50u, &tick, 0)}));
}

TEST_F(Tick, EachFiringStepsOnceAndLeavesOneTickPending) {
  const GameState start = cell.read();
  tick(0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(fakeGlut().timer, &tick);
    test::fireTimer();
  }
  EXPECT_EQ(fakeGlut().timer, &tick);
  EXPECT_EQ(cell.read(), stepGameState(stepGameState(stepGameState(stepGameState(start)))));
  EXPECT_EQ(test::callsNamed("glutTimerFunc").size(), 4u);
}

}  // namespace
}  // namespace caveworld

// The game tick's timer callback around the pure step, which RulesTest tests.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TickStates.h"
#include "game/Display.h"
#include "game/Rules.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/GlFake.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using test::fakeGlut;
using test::stateWith;

// Binds this fixture's own cell after the fakes are reset, so tick reads and stores it; the game
// starts at height -1, falling at 0.005, engine off, column 90.
class Tick : public test::FakesTest {
 protected:
  void SetUp() override {
    FakesTest::SetUp();
    bindStateCell(cell);
  }
  StateCell cell{stateWith(-1.0f, 0.005f, false, 90)};
};

// The hook copies the cell at glutPostRedisplay, so matching the stepped state there proves the
// step is stored before the redisplay is posted.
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

// One direct call plus three fired timers makes four steps and four glutTimerFunc calls, leaving
// exactly tick pending.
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

// The player's box and the crash restart. The crash test and the state a crash stores are rules,
// tested in RulesTest.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Rules.h"
#include "game/StateCell.h"
#include "game/WorldView.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/SoundFake.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using Log = std::vector<std::string>;

class DrawPlayer : public test::FakesTest {};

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

class CrashRestart : public test::FakesTest {};

TEST_F(CrashRestart, StoresTheNewGameThenPlaysTheCrashSound) {
  const RandomGenerator gen{99, 77};
  StateCell cell{initialState(gen, false, 0)};
  cell.store([&] {
    GameState s = cell.read();
    s.score = 9;
    s.time = 55.0f;
    return s;
  }());
  std::optional<GameState> heldAtTheSound;
  test::fakeSound().onCall = [&](std::string_view) { heldAtTheSound = cell.read(); };
  crashRestart(gen, 9, 4, cell);
  EXPECT_EQ(cell.read(), crashState(gen, 9, 4));
  EXPECT_EQ(callLog(), Log{"play_crash()"});
  // The new game is stored before the sound is asked for.
  EXPECT_EQ(heldAtTheSound, crashState(gen, 9, 4));
}

}  // namespace
}  // namespace caveworld

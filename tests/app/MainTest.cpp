// Start-up against the recording GL/GLUT fake, whose glutMainLoop returns: the calls and their
// order, the fallback window, and the one state cell that the three callbacks share.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Bindings.h"
#include "app/Main.h"
#include "app/WindowWatch.h"
#include "game/Display.h"
#include "game/Rules.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/GlFake.h"
#include "world/Entities.h"
#include "world/RandomGenerator.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using test::fakeGlut;

// Each test calls `run`, then reads the fake's call log and the state cell that start-up bound.
class StartUp : public test::FakesTest {
 protected:
  // Runs start-up with a command line and returns what it wrote on stderr.
  static std::string run(std::vector<std::string> args) {
    // The pointers point into `args`, which is taken by value and so lives until `runGame`
    // returns; the trailing null follows the `argv` convention, and with no arguments `argv` is
    // `{nullptr}` with `argc` 0.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    // The fake's `glutMainLoop` returns, so start-up has to finish with status 0 here.
    EXPECT_EQ(runGame(static_cast<int>(args.size()), argv.data()), 0);
    return testing::internal::GetCapturedStderr();
  }

  // The exact log that start-up should produce: in both cases `glutInit` sees only the program's
  // base name, and both paths share the tail `rest`.
  static std::vector<std::string> expectedCalls(bool gameModeGranted) {
    std::vector<std::string> calls = {
        "glutInit(1,caveworld)",
        call("glutInitDisplayMode", static_cast<unsigned>(GLUT_DOUBLE)),
        call("glutEnterGameMode"),
        call("glutGameModeGet", static_cast<GLenum>(GLUT_GAME_MODE_DISPLAY_CHANGED)),
    };
    // Game mode keeps the screen's size; only the ordinary window in its place is sized.
    if (!gameModeGranted) {
      calls.push_back(call("glutCreateWindow", "caveworld"));
      calls.push_back(call("glutReshapeWindow", 800, 500));
    }
    const std::vector<std::string> rest = {
        call("init_sound"),
        call("glutKeyboardFunc", &keyboardDown),
        call("glutKeyboardUpFunc", &keyboardUp),
        call("glutSpecialFunc", &specialDown),
        call("glutSpecialUpFunc", &specialUp),
        call("glutMouseFunc", &mouseButton),
        call("glutTimerFunc", 50u, &tick, 0),
        call("glutDisplayFunc", &display),
        call("glutCloseFunc", &windowClosed),
        call("glutWindowStatusFunc", &windowStatusChanged),
        call("glXGetCurrentDisplay"),
        call("glXGetCurrentDrawable"),
        call("glutMainLoop"),
    };
    calls.insert(calls.end(), rest.begin(), rest.end());
    return calls;
  }
};

TEST_F(StartUp, MakesItsCallsInOrderAndSaysNothing) {
  // The directory part of the path is dropped, so the log begins `glutInit(1,caveworld)`.
  EXPECT_EQ(run({"/usr/games/caveworld"}), "");
  EXPECT_EQ(callLog(), expectedCalls(true));
}

TEST_F(StartUp, OpensAnOrdinaryWindowWhenGameModeGivesNone) {
  // A game-mode window of 0 makes the fake refuse game mode, which sends start-up down the
  // ordinary-window path.
  fakeGlut().gameModeWindow = 0;
  const std::string err = run({"caveworld"});
  EXPECT_EQ(callLog(), expectedCalls(false));
  EXPECT_NE(err.find("game mode"), std::string::npos) << err;
  // Without this, an empty `err` would pass the next check: `size() - 1` wraps to `npos`, which is
  // what `find` returns.
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

TEST_F(StartUp, HandsGlutTheProgramNameAndTheArguments) {
  struct Case {
    std::vector<std::string> argv, expected;
  };
  // The cases `"odd/dir/"` → `""` and an empty command line → `"caveworld"` pin down the base-name
  // rule at both of its edges.
  const Case cases[] = {
      {{"/usr/local/games/caveworld"}, {"caveworld"}},
      {{"./caveworld", "-display", ":1", "extra"}, {"caveworld", "-display", ":1", "extra"}},
      {{"caveworld", ""}, {"caveworld", ""}},
      {{"odd/dir/"}, {""}},
      {{}, {"caveworld"}},
  };
  for (const Case& c : cases) {
    // Reset each time so that `initArgs` holds only this case's `glutInit`.
    test::resetFakeGlut();
    run(c.argv);
    EXPECT_EQ(fakeGlut().initArgs, c.expected);
  }
}

TEST_F(StartUp, TheFirstStateIsTheTitlePicture) {
  run({"caveworld"});
  EXPECT_EQ(boundStateCell().read(), initialState(globalGenerator(), true, 0));
}

TEST_F(StartUp, TheThreeCallbacksShareOneCell) {
  run({"caveworld"});
  const GameState first = boundStateCell().read();

  // The right arrow only records a one-column shift; the state changes when the timer fires, as
  // `stepGameState(withColumnShifted(first, 1))`.
  fakeGlut().special(GLUT_KEY_RIGHT, 0, 0);
  test::fireTimer();
  const GameState stepped = stepGameState(withColumnShifted(first, 1));
  EXPECT_EQ(boundStateCell().read(), stepped);
  EXPECT_EQ(fakeGlut().timer, &tick) << "the tick re-arms itself";

  // Space acts on release, by turning the page or starting a new game.
  fakeGlut().keyboardUp(' ', 0, 0);
  EXPECT_EQ(boundStateCell().read(), pageOrNewGame(stepped));

  // Clearing the log leaves only what this one `display` call draws.
  test::clearCallLog();
  fakeGlut().display();
  EXPECT_EQ(test::callsNamed("glutSwapBuffers").size(), 1u);
  EXPECT_EQ(test::callsNamed("glutStrokeCharacter").empty(), false) << "page 1 is text";
}

TEST_F(StartUp, ASecondStartUpBeginsWithAFreshCell) {
  run({"caveworld"});
  fakeGlut().special(GLUT_KEY_LEFT, 0, 0);
  // Pressing left before the reset leaves the old cell changed, so a matching initial state proves
  // the second start-up bound a new cell.
  test::resetFakeGlut();
  run({"caveworld"});
  EXPECT_EQ(boundStateCell().read(), initialState(globalGenerator(), true, 0));
}

// Every key and button GLUT can deliver, pressed and released, through the registered callbacks;
// only the arrows and Space change the state, and only the quit keys would end the process.
TEST_F(StartUp, NoOtherKeyOrButtonChangesAnything) {
  run({"caveworld"});
  const GameState first = boundStateCell().read();
  auto& f = fakeGlut();
  for (int code = 0; code <= 255; ++code) {
    const auto c = static_cast<unsigned char>(code);
    if (c == ' ' || c == 27 || c == 'Q' || c == 'q') continue;
    // Odd coordinates show that the position a key arrives with is ignored.
    f.keyboard(c, code, -code);
    f.keyboardUp(c, -1, 100000);
  }
  for (int code = -2; code <= 1024; ++code) {
    if (code >= GLUT_KEY_LEFT && code <= GLUT_KEY_DOWN) continue;
    f.special(code, 0, 0);
    f.specialUp(code, 0, 0);
  }
  for (int button = -1; button <= 16; ++button) {
    // `7` is neither `GLUT_DOWN` nor `GLUT_UP`, so it checks that an unknown button state is
    // ignored.
    for (int state : {GLUT_DOWN, GLUT_UP, 7}) f.mouse(button, state, 10, 20);
  }
  // Space and the quit keys are only pressed here, never released; the press alone must leave the
  // state as it was.
  for (int code : {int{' '}, 27, int{'Q'}, int{'q'}})
    f.keyboard(static_cast<unsigned char>(code), 0, 0);
  // Releasing an arrow that was never pressed must shift nothing.
  for (int code = GLUT_KEY_LEFT; code <= GLUT_KEY_DOWN; ++code) f.specialUp(code, 0, 0);
  EXPECT_EQ(boundStateCell().read(), first);
}

}  // namespace
}  // namespace caveworld

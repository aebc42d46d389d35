// The keyboard handler: the key table, the three state changes it makes, and quitting.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/Bindings.h"
#include "game/StateCell.h"
#include "game/Texts.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "world/Entities.h"
#include "world/Maths.h"

namespace caveworld {
namespace {

// A state in which every field differs from its start value, so a change to the wrong field shows.
GameState midGame() {
  // Title false and a best score of 7; the lines below move the player, the time and the score off
  // their start values too.
  GameState s = initialState(seedGenerator(4242), false, 7);
  s.player = Entity{{40, -1.5f}, 0.02f, false};
  s.time = 123.0f;
  s.score = 1;
  return s;
}

// A key is its kind plus its code, so the same number as a Character and as a Special are two
// different keys.
Key character(int code) {
  return {KeyKind::Character, code};
}
Key special(int code) {
  return {KeyKind::Special, code};
}

// The quit keys and space act only when released, and the four arrows only when pressed; the other
// direction of each must give None.
TEST(KeyTable, NamedKeysActOnTheirOneDirectionOnly) {
  struct Case {
    Key key;
    KeyAction onPress, onRelease;
  };
  const Case cases[] = {
      {character(27), KeyAction::None, KeyAction::Quit},
      {character('Q'), KeyAction::None, KeyAction::Quit},
      {character('q'), KeyAction::None, KeyAction::Quit},
      {character(' '), KeyAction::None, KeyAction::PageOrNewGame},
      {special(GLUT_KEY_LEFT), KeyAction::ShiftLeft, KeyAction::None},
      {special(GLUT_KEY_RIGHT), KeyAction::ShiftRight, KeyAction::None},
      {special(GLUT_KEY_UP), KeyAction::EngineOn, KeyAction::None},
      {special(GLUT_KEY_DOWN), KeyAction::EngineOff, KeyAction::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << static_cast<int>(c.key.kind) << " code " << c.key.code);
    EXPECT_EQ(keyAction(c.key, Direction::Press), c.onPress);
    EXPECT_EQ(keyAction(c.key, Direction::Release), c.onRelease);
  }
}

// Character 100 is 'd', which shares its code with GLUT_KEY_LEFT; 101 to 103 likewise: the kind of
// key, not the code alone, decides.
TEST(KeyTable, EveryOtherCodeOfEveryKindDoesNothing) {
  // The same keys the table above names. The Special range LEFT to DOWN covers exactly the four
  // arrow codes, which GLUT numbers one after another.
  auto named = [](Key k) {
    if (k.kind == KeyKind::Character)
      return k.code == 27 || k.code == 'Q' || k.code == 'q' || k.code == ' ';
    if (k.kind == KeyKind::Special) return k.code >= GLUT_KEY_LEFT && k.code <= GLUT_KEY_DOWN;
    return false;
  };
  std::vector<Key> keys;
  for (int code = 0; code <= 255; ++code) keys.push_back(character(code));
  // Codes far outside GLUT's range, including both int limits, and mouse buttons, which have no
  // named action, must all give None.
  for (int code = -2; code <= 1024; ++code) keys.push_back(special(code));
  keys.push_back(special(INT_MIN));
  keys.push_back(special(INT_MAX));
  for (int button = -1; button <= 16; ++button) keys.push_back({KeyKind::MouseButton, button});
  int checked = 0;
  for (const Key& key : keys) {
    if (named(key)) continue;
    for (Direction d : {Direction::Press, Direction::Release}) {
      EXPECT_EQ(keyAction(key, d), KeyAction::None)
          << "kind " << static_cast<int>(key.kind) << " code " << key.code;
      ++checked;
    }
  }
  // There are 252 unnamed characters, 1025 unnamed specials and 18 buttons, so 1295 keys times 2
  // directions gives 2590 checks. The bound catches a loop that shrank without notice.
  EXPECT_GT(checked, 2 * 1200);
}

TEST(KeyboardMouse, StoresWhatTheKeyTableSays) {
  struct Case {
    const char* what;
    Key key;
    Direction direction;
    GameState (*expected)(const GameState&);
  };
  // Each case gives its expected state as a function of the start state; the identity lambdas mark
  // keys that must leave the state untouched.
  const Case cases[] = {
      {"left press", special(GLUT_KEY_LEFT), Direction::Press,
       [](const GameState& s) { return withColumnShifted(s, -1); }},
      {"right press", special(GLUT_KEY_RIGHT), Direction::Press,
       [](const GameState& s) { return withColumnShifted(s, 1); }},
      {"up press", special(GLUT_KEY_UP), Direction::Press,
       [](const GameState& s) { return withEngine(s, true); }},
      {"space release", character(' '), Direction::Release, pageOrNewGame},
      {"space press", character(' '), Direction::Press, [](const GameState& s) { return s; }},
      {"escape press", character(27), Direction::Press, [](const GameState& s) { return s; }},
      {"q press", character('q'), Direction::Press, [](const GameState& s) { return s; }},
      {"Q press", character('Q'), Direction::Press, [](const GameState& s) { return s; }},
      {"left release", special(GLUT_KEY_LEFT), Direction::Release,
       [](const GameState& s) { return s; }},
      {"up release", special(GLUT_KEY_UP), Direction::Release,
       [](const GameState& s) { return s; }},
      {"F1 press", special(GLUT_KEY_F1), Direction::Press, [](const GameState& s) { return s; }},
      {"left mouse down",
       {KeyKind::MouseButton, GLUT_LEFT_BUTTON},
       Direction::Press,
       [](const GameState& s) { return s; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh cell, so a change made by one case cannot show up in the next.
    StateCell cell(midGame());
    keyboardMouse(cell, c.key, c.direction);
    EXPECT_EQ(cell.read(), c.expected(midGame()));
  }
  // Down needs the engine on to show a change.
  GameState engineOn = withEngine(midGame(), true);
  StateCell cell(engineOn);
  keyboardMouse(cell, special(GLUT_KEY_DOWN), Direction::Press);
  // midGame's engine is off, so turning it off again gives exactly midGame.
  EXPECT_EQ(cell.read(), midGame());
}

TEST(ShiftColumn, MovesOnlyTheColumnAndWrapsAtTheIntLimits) {
  struct Case {
    std::int32_t column, dx, expected;
  };
  // Adding 1 to INT_MAX gives INT_MIN and subtracting 1 from INT_MIN gives INT_MAX, so the shift
  // wraps in 32 bits.
  const Case cases[] = {
      {32, 1, 33}, {0, -1, -1}, {-5, -1, -6}, {INT_MAX, 1, INT_MIN}, {INT_MIN, -1, INT_MAX},
  };
  for (const Case& c : cases) {
    GameState s = midGame();
    s.player.pos.column = c.column;
    StateCell cell(s);
    shiftColumn(cell, c.dx);
    GameState expected = s;
    expected.player.pos.column = c.expected;
    EXPECT_EQ(cell.read(), expected) << c.column << " + " << c.dx;
  }
}

// Through keyboardMouse rather than shiftColumn directly, so the key table and the shift are
// checked together.
TEST(ShiftColumn, LeftThenRightGivesTheStateBack) {
  StateCell cell(midGame());
  keyboardMouse(cell, special(GLUT_KEY_LEFT), Direction::Press);
  keyboardMouse(cell, special(GLUT_KEY_RIGHT), Direction::Press);
  EXPECT_EQ(cell.read(), midGame());
}

TEST(SetEngine, ChangesOnlyTheEngineAndRepeatsHarmlessly) {
  StateCell cell(midGame());
  setEngine(cell, true);
  GameState expected = midGame();
  expected.player.engine = true;
  EXPECT_EQ(cell.read(), expected);
  // A second true changes nothing; then false returns midGame, whose engine starts off.
  setEngine(cell, true);
  EXPECT_EQ(cell.read(), expected);
  setEngine(cell, false);
  EXPECT_EQ(cell.read(), midGame());
}

TEST(PageOrNewGame, ThereAreThreeIntroductionPages) {
  EXPECT_EQ(introPageCount(), 3);
}

TEST(PageOrNewGame, BelowThreeRaisesTheCounterAndKeepsEverythingElse) {
  // INT_MIN becomes INT_MIN + 1 without overflow. The title flag is kept as it was in both cases.
  for (std::int32_t score : {INT_MIN, -1, 0, 1, 2}) {
    for (bool title : {true, false}) {
      GameState s = midGame();
      s.score = score;
      s.title = title;
      GameState expected = s;
      expected.score = score + 1;
      EXPECT_EQ(pageOrNewGame(s), expected) << "score " << score << " title " << title;
    }
  }
}

TEST(PageOrNewGame, FromThreeOnStartsANewGameWithTheBestScoreCleared) {
  // Every score of 3 or more starts a new game, and a best score of 0 or 9 comes out as 0. The new
  // generator is shuffle of the old one and differs from it.
  for (std::int32_t score : {3, 5, INT_MAX}) {
    for (std::int32_t maxscore : {0, 9}) {
      GameState s = midGame();
      s.score = score;
      s.maxscore = maxscore;
      const GameState next = pageOrNewGame(s);
      EXPECT_EQ(next, initialState(shuffle(s.gen), false, 0)) << "score " << score;
      EXPECT_NE(next.gen, s.gen);
    }
  }
}

TEST(PageOrNewGame, FourSpaceReleasesFromStartUpShowThreePagesThenPlay) {
  // A start-up state has title true and score 0, so releases 1 to 3 move the counter to 1, 2 and 3
  // and keep the title. The fourth release, at score 3, starts play.
  const GameState start = initialState(seedGenerator(7), true, 0);
  StateCell cell(start);
  for (std::int32_t page = 1; page <= 3; ++page) {
    keyboardMouse(cell, character(' '), Direction::Release);
    EXPECT_TRUE(cell.read().title);
    EXPECT_EQ(cell.read().score, page);
  }
  keyboardMouse(cell, character(' '), Direction::Release);
  const GameState& play = cell.read();
  EXPECT_FALSE(play.title);
  EXPECT_EQ(play.score, 0);
  EXPECT_EQ(play.maxscore, 0);
  EXPECT_EQ(play.gen, shuffle(start.gen));
  EXPECT_EQ(play.player, initialPlayer());
  EXPECT_EQ(play.time, 0.0f);
}

// The quit path ends the process, so it runs in a death test; the child writes the call log at
// exit, which shows that the sound was released, then game mode left, and nothing else called.
void printCallLogAtExit() {
  // Runs in the child as it exits and joins the log lines with ';', which is the form the regular
  // expression in the death test matches.
  std::atexit([] {
    std::string all;
    for (const std::string& line : test::callLog()) all += line + ";";
    std::fprintf(stderr, "log[%s]\n", all.c_str());
  });
}

class QuitDeathTest : public test::FakesTest {};

TEST_F(QuitDeathTest, EachQuitKeyReleasesTheSoundLeavesGameModeAndExitsWithStatusZero) {
  // The threadsafe style re-runs the test binary for the child instead of forking the running
  // process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // int{'Q'} and int{'q'} make all three values of the list int.
  for (int code : {27, int{'Q'}, int{'q'}}) {
    SCOPED_TRACE(code);
    EXPECT_EXIT(
        {
          printCallLogAtExit();
          StateCell cell(midGame());
          keyboardMouse(cell, character(code), Direction::Release);
          std::fprintf(stderr, "still running\n");
        },
        testing::ExitedWithCode(0), "log\\[release_sound\\(\\);glutLeaveGameMode\\(\\);\\]");
  }
}

class Reshape : public test::FakesTest {};

TEST_F(Reshape, SetsAViewportOverTheWholeWindow) {
  // The viewport starts at 0,0 and takes the window's full 800 by 500; no other call may be
  // logged.
  reshape(800, 500);
  EXPECT_EQ(test::callLog(), std::vector<std::string>{"glViewport(0,0,800,500)"});
}

}  // namespace
}  // namespace caveworld

// The keyboard handler: the key table, the pure state changes it makes, and the GLUT callbacks
// that turn GLUT's five key and mouse events into (key, direction) pairs.
#include "app/Bindings.h"

#include <GL/freeglut.h>

#include "app/Ending.h"
#include "game/Display.h"
#include "game/Texts.h"
#include "world/Maths.h"

namespace caveworld {

namespace {

// 27 is the ASCII code GLUT passes to the keyboard callbacks for the Esc key.
constexpr int escapeCode = 27;
constexpr int spaceCode = 32;

// Character keys act only on release: a press of Space, Esc or Q gives None, and only letting the
// key go quits or turns the page, so a held Space turns one page, not one per repeat.
KeyAction characterAction(int code, Direction direction) {
  if (direction != Direction::Release) return KeyAction::None;
  switch (code) {
    case escapeCode:
    case 'Q':
    case 'q':
      return KeyAction::Quit;
    case spaceCode:
      return KeyAction::PageOrNewGame;
    default:
      return KeyAction::None;
  }
}

// Special keys act only on press, so releasing Up leaves the engine on; only a press of Down turns
// it off.
KeyAction specialAction(int code, Direction direction) {
  if (direction != Direction::Press) return KeyAction::None;
  switch (code) {
    case GLUT_KEY_LEFT:
      return KeyAction::ShiftLeft;
    case GLUT_KEY_RIGHT:
      return KeyAction::ShiftRight;
    case GLUT_KEY_UP:
      return KeyAction::EngineOn;
    case GLUT_KEY_DOWN:
      return KeyAction::EngineOff;
    default:
      return KeyAction::None;
  }
}

}  // namespace

// Mouse buttons give None in either direction; the return after the switch covers a kind value
// outside the enum.
KeyAction keyAction(Key key, Direction direction) {
  switch (key.kind) {
    case KeyKind::Character:
      return characterAction(key.code, direction);
    case KeyKind::Special:
      return specialAction(key.code, direction);
    case KeyKind::MouseButton:
      return KeyAction::None;
  }
  return KeyAction::None;
}

GameState withEngine(const GameState& s, bool on) {
  GameState next = s;
  next.player.engine = on;
  return next;
}

// The column goes through wrappingAdd, so shifting right from INT32_MAX lands on INT32_MIN instead
// of overflowing.
GameState withColumnShifted(const GameState& s, std::int32_t dx) {
  GameState next = s;
  next.player.pos.column = wrappingAdd(s.player.pos.column, dx);
  return next;
}

// Score doubles as the page number before play: from score 0, Space gives 1, and so on until score
// reaches introPageCount(). Then the next Space starts a game with score 0 from shuffle(s.gen).
GameState pageOrNewGame(const GameState& s) {
  if (s.score < introPageCount()) {
    GameState next = s;
    next.score = s.score + 1;
    return next;
  }
  return initialState(shuffle(s.gen), false, 0);
}

// The whole record is read and replaced, so the change carries every other field of the state as
// it was read.
void setEngine(StateCell& cell, bool on) {
  cell.store(withEngine(cell.read(), on));
}

void shiftColumn(StateCell& cell, std::int32_t dx) {
  cell.store(withColumnShifted(cell.read(), dx));
}

void keyboardMouse(StateCell& cell, Key key, Direction direction) {
  switch (keyAction(key, direction)) {
    case KeyAction::None:
      return;
    case KeyAction::ShiftLeft:
      return shiftColumn(cell, -1);
    case KeyAction::ShiftRight:
      return shiftColumn(cell, 1);
    case KeyAction::EngineOn:
      return setEngine(cell, true);
    case KeyAction::EngineOff:
      return setEngine(cell, false);
    case KeyAction::PageOrNewGame:
      return cell.store(pageOrNewGame(cell.read()));
    // quitGame does not return, so this case needs no return.
    case KeyAction::Quit:
      quitGame();
  }
}

// Each callback reaches the cell bound at the time of the event, not at registration.
void keyboardDown(unsigned char key, int, int) {
  keyboardMouse(boundStateCell(), {KeyKind::Character, key}, Direction::Press);
}

void keyboardUp(unsigned char key, int, int) {
  keyboardMouse(boundStateCell(), {KeyKind::Character, key}, Direction::Release);
}

void specialDown(int key, int, int) {
  keyboardMouse(boundStateCell(), {KeyKind::Special, key}, Direction::Press);
}

void specialUp(int key, int, int) {
  keyboardMouse(boundStateCell(), {KeyKind::Special, key}, Direction::Release);
}

void mouseButton(int button, int state, int, int) {
  // Any state other than GLUT_DOWN counts as a release.
  const Direction direction = state == GLUT_DOWN ? Direction::Press : Direction::Release;
  keyboardMouse(boundStateCell(), {KeyKind::MouseButton, button}, direction);
}

void registerKeyboardMouse() {
  glutKeyboardFunc(keyboardDown);
  glutKeyboardUpFunc(keyboardUp);
  glutSpecialFunc(specialDown);
  glutSpecialUpFunc(specialUp);
  glutMouseFunc(mouseButton);
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
}

}  // namespace caveworld

// The game's only input handler: the arrow keys steer, Space turns the introduction pages or starts
// a new game, Escape/Q/q quit. The state changes are pure GameState -> GameState functions; the
// cell versions and the GLUT callbacks around them are thin.
#pragma once

#include <cstdint>

#include "game/StateCell.h"
#include "world/Entities.h"

namespace caveworld {

enum class KeyKind { Character, Special, MouseButton };
enum class Direction { Press, Release };

// A character key by its 8-bit code, a GLUT special key by its code, or a mouse button.
struct Key {
  KeyKind kind;
  int code;
  friend bool operator==(const Key&, const Key&) = default;
};

// What one event does; every key acts on one direction only.
enum class KeyAction { None, ShiftLeft, ShiftRight, EngineOn, EngineOff, PageOrNewGame, Quit };
KeyAction keyAction(Key key, Direction direction);

// The pure state changes.
GameState withEngine(const GameState& s, bool on);
GameState withColumnShifted(const GameState& s, std::int32_t dx);  // wraps in 32 bits
GameState pageOrNewGame(const GameState& s);

// The same changes applied to the cell: read, compute, store the whole new record.
void setEngine(StateCell& cell, bool on);
void shiftColumn(StateCell& cell, std::int32_t dx);

// Does what the key table says; a quit key ends the game with status 0 (Ending.h).
void keyboardMouse(StateCell& cell, Key key, Direction direction);

// The five GLUT registrations, in order: keyboard, keyboard up, special, special up, mouse. Each
// reaches the cell bound with bindStateCell.
void registerKeyboardMouse();

// The GLUT callbacks themselves; modifiers and the pointer position are not used.
void keyboardDown(unsigned char key, int x, int y);
void keyboardUp(unsigned char key, int x, int y);
void specialDown(int key, int x, int y);
void specialUp(int key, int x, int y);
void mouseButton(int button, int state, int x, int y);

// A viewport over the whole window. Offered but not registered: GLUT's own resize handling
// applies.
void reshape(int width, int height);

}  // namespace caveworld

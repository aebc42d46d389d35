// The game's window for the tests and benchmarks that draw real frames through Mesa: opened as
// start-up opens it (GLUT game mode, or the ordinary window where that is refused) and drawn by
// the game's own display callback. Needs an X server.
#pragma once

#include "game/StateCell.h"

namespace caveworld::test {

// Opens the window on the first call and returns the state cell that the display callback draws
// from; later calls return the same cell. It returns once GLUT has handled the window's resize
// and first expose, so that the viewport covers the whole window. `programName` is the argv[0]
// glutInit sees, which freeglut's own messages carry.
StateCell& gameWindow(const char* programName);

}  // namespace caveworld::test

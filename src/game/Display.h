// The frame driver: the tick that steps the state, the display callback that draws the title
// screens or the game frame, and the score line that ends a game frame with the swap.
#pragma once

#include <cstdint>

#include "game/StateCell.h"

namespace caveworld {

// GLUT callbacks carry no user data: start-up binds the one StateCell here, once, before it
// registers the callbacks.
void bindStateCell(StateCell& cell);
StateCell& boundStateCell();

// Start-up may give the tick a check to run first, each time it fires: the main loop's one regular
// turn, where what a signal handler cannot do safely gets done.
void bindTickCheck(void (*check)());

// GLUT timer callback: step, post a redisplay, re-arm itself for msInterval.
void tick(int value);

// GLUT display callback: one whole frame, ending with its one buffer swap. It never swaps itself:
// drawTitleScreen or drawScores does, as its last call.
void display();

// The score near the top left, the best score in grey above it; ends the game frame with the swap.
void drawScores(std::int32_t score, std::int32_t maxscore);

}  // namespace caveworld

// The game's clock and frame: the tick that steps the state, and the display callback that draws
// the title screens or the cave around the player, tests for a crash and restarts the game.
#pragma once

#include "game/StateCell.h"
#include "world/Entities.h"

namespace caveworld {

// GLUT callbacks carry no user data: start-up binds the one StateCell here, once, before it
// registers the callbacks.
void bindStateCell(StateCell& cell);
StateCell& boundStateCell();

// The next state after one tick. Pure.
GameState stepGameState(const GameState& old);

// GLUT timer callback: step, post a redisplay, re-arm itself for msInterval.
void tick(int value);

// GLUT display callback: one whole frame, ending with its one buffer swap.
void display();

}  // namespace caveworld

// Game states for the frame tests, chosen from what the world library builds rather than by hand.
#pragma once

#include <cstdint>

#include "world/Entities.h"
#include "world/Treepopulate.h"

namespace caveworld::test {

// A game in play at the given column, height and time.
GameState playing(RandomGenerator gen, std::int32_t column, float y, float time = 0.0f);

// The cave data of the player's own column (support/PlayerCave.h); a test failure if there is none.
CaveData playerCave(const GameState& s);

// A game at column 100 (segment 1, past the open well shaft of segment 0) whose player floats in
// the middle of an open strip at time 0, where a tree bar lies on the floor and a drip hangs at
// the ceiling: its frame shows no crash.
GameState safeGame();

}  // namespace caveworld::test

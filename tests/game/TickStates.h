// Game states for the tests of the game tick, in its pure step and in its timer callback: a game in
// play whose player stands at a given height with a given velocity and engine.
#pragma once

#include <cstdint>

#include "world/Entities.h"

namespace caveworld::test {

// Out of the title screens, with a fixed generator and a best score of 4 that the step must keep.
inline GameState stateWith(float y, float velocity, bool engine,
                           std::int32_t column = startColumn) {
  constexpr RandomGenerator someGen{12345, 678};
  GameState s = initialState(someGen, false, 4);
  s.player = Entity{{column, y}, velocity, engine};
  return s;
}

}  // namespace caveworld::test

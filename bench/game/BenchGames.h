// The game states the frame benchmarks draw: a game in play past the well shaft, the player in
// the middle of its own open strip.
#pragma once

#include <optional>

#include "support/PlayerCave.h"
#include "world/Entities.h"

namespace caveworld::bench {

inline GameState playingState() {
  GameState s = initialState(seedGenerator(1), false, 3);
  s.player.pos = {100, 0.0f};  // segment 1: a cave with floor and ceiling in view
  if (const std::optional<CaveData> cave = test::findPlayerCave(s))
    s.player.pos.y = -(cave->upper - cave->lower) / 2;
  s.score = 12;
  return s;
}

}  // namespace caveworld::bench

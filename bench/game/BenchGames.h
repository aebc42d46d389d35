// The game states the frame benchmarks draw: a game in play past the well shaft, the player in
// the middle of its own open strip.
#pragma once

#include "world/Entities.h"
#include "world/Segments.h"

namespace caveworld::bench {

inline GameState playingState() {
  GameState s = initialState(seedGenerator(1), false, 3);
  s.player.pos = {100, 0.0f};  // segment 1: a cave with floor and ceiling in view
  const Tree<CaveData> cave = segmentCave(worldSeed(s.gen), segmentIndex(100), 100);
  for (const auto& node : cave.nodes())
    if (node.kind == NodeKind::Player) s.player.pos.y = -(node.value.upper - node.value.lower) / 2;
  s.score = 12;
  return s;
}

}  // namespace caveworld::bench

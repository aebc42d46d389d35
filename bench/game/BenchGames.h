// The game states the frame benchmarks draw: a game in play past the well shaft, the player in
// the middle of its own open strip.
#pragma once

#include "game/Display.h"
#include "world/Treestructs2.h"

namespace caveworld::bench {

inline GameState playingState() {
  GameState s = initialState(seedGenerator(1), false, 3);
  s.player.pos = {100, 0.0f};  // segment 1: a cave with floor and ceiling in view
  const std::int32_t q = segmentIndex(100);
  const Tree<CaveData> cave =
      populateTree(makeTree(relativeColumn(100, q)), segmentSeed(worldSeed(s.gen), q), 6.0f,
                   CaveData{0.0f, 0.0f, EntityType::E_Tree}, q);
  for (const auto& node : cave.nodes())
    if (node.kind == NodeKind::Player) s.player.pos.y = -(node.value.upper - node.value.lower) / 2;
  s.score = 12;
  return s;
}

}  // namespace caveworld::bench

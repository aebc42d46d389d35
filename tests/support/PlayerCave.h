// The cave data of the player's own column, looked up as the frame builds it: the value of the
// Player node in the populated cave of the player's segment. Shared by the frame tests and the
// frame benchmarks, which pick game states by it.
#pragma once

#include <cstdint>
#include <optional>

#include "world/Entities.h"
#include "world/Segments.h"

namespace caveworld::test {

// Empty only if the player's segment has no Player node, which would be a fault of the world.
inline std::optional<CaveData> findPlayerCave(const GameState& s) {
  const std::int32_t x = s.player.pos.column;
  const Tree<CaveData> cave = segmentCave(worldSeed(s.gen), segmentIndex(x), x);
  for (const auto& node : cave.nodes())
    if (node.kind == NodeKind::Player) return node.value;
  return std::nullopt;
}

}  // namespace caveworld::test

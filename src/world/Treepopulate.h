// Gives every node of a segment tree its cave data: each Fork hands its halves a random variation
// of its own data, and each drawn strip (Leaf or Player) gets a last change from the segment index.
#pragma once

#include <cstdint>
#include <utility>

#include "Entities.h"
#include "RandomGenerator.h"
#include "Tree.h"

namespace caveworld {

struct CaveData {
  float upper;  // the strip's ceiling, world y (growing upward)
  float lower;  // the floor lies at world y = -lower
  EntityType eType;
  friend bool operator==(const CaveData&, const CaveData&) = default;
};

inline constexpr float minHeight = 0.1f;  // not read by the game

Tree<CaveData> populateTree(const Tree<std::int32_t>& tree, RandomGenerator g, float nodeHeight,
                            CaveData data, std::int32_t segmentIndex);

// A child's (upper, lower) from a parent value v and an offset r.
std::pair<float, float> spreadHeights(float v, float r);

// The final data of a Leaf or Player node.
CaveData segmentRule(CaveData data, RandomGenerator g, std::int32_t segmentIndex);

}  // namespace caveworld

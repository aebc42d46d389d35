// The segments of a game frame and the cave of each: which three segments lie around the player's
// column, that column counted from a segment's first column, the generator each segment grows
// from, and the populated tree of one segment. Pure functions of the game's generator and the
// column; where a segment is drawn is the game's business, not the world's.
#pragma once

#include <array>
#include <cstdint>

#include "Entities.h"
#include "RandomGenerator.h"
#include "Tree.h"
#include "Treepopulate.h"

namespace caveworld {

std::int32_t segmentIndex(std::int32_t column);  // column floorDiv 64
std::int32_t prevSegment(std::int32_t column);
std::int32_t nextSegment(std::int32_t column);
// The segments a frame draws around the column, in drawing order: previous, its own, next.
std::array<std::int32_t, 3> frameSegments(std::int32_t column);

// The game's one seed for all its segments: gen is not advanced, so it is the same every frame.
std::int32_t worldSeed(RandomGenerator gen);
// The column counted from the first column of segment k, wrapping in 32 bits.
std::int32_t relativeColumn(std::int32_t column, std::int32_t k);
// The generator of segment k: worldSeed + k, wrapping in 32 bits.
RandomGenerator segmentSeed(std::int32_t worldSeed, std::int32_t k);

// Every segment's root: its node height and the cave data its population starts from.
inline constexpr float rootNodeHeight = 6.0f;
inline constexpr CaveData rootCaveData{0.0f, 0.0f, EntityType::E_Tree};

// The populated cave of segment k, cut finest around the player's column: only the player's own
// segment holds a Player node. The data of a run of columns does not depend on the column.
Tree<CaveData> segmentCave(std::int32_t worldSeed, std::int32_t k, std::int32_t column);

}  // namespace caveworld

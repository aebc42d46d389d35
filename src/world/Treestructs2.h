// Builds the shape of a segment tree: runs near the player's column are cut narrow, runs far
// from it wide, so a segment of 64 columns is drawn with 3 to 34 strips. The int values are the
// runs' start columns; nothing in the game reads them.
#pragma once

#include <array>
#include <cstdint>

#include "Tree.h"

namespace caveworld {

inline constexpr std::int32_t maxHeight = 6;
// Indexed by node height; only the entries of heights 1 to 6 are read.
inline constexpr std::array<std::int32_t, 8> viewRange = {3, 4, 4, 4, 4, 4, 4, 4};
std::int32_t segmentWidth();  // 2^maxHeight = 64, computed once

std::int32_t choplsd(std::int32_t n);  // the largest even number not above n

Tree<std::int32_t> goingDown(std::int32_t n, std::int32_t h, std::int32_t pos);
Tree<std::int32_t> intToTree(std::int32_t x, std::int32_t k, std::int32_t pos);
// t with every Player node replaced by replacement.
Tree<std::int32_t> append(const Tree<std::int32_t>& replacement, const Tree<std::int32_t>& t);

// p: the player's column minus the first column of the segment to build (-64 .. 127 in play).
Tree<std::int32_t> makeTree(std::int32_t p);

}  // namespace caveworld

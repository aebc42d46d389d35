// Builds the shape of a segment tree: runs near the player's column are cut narrow, runs far
// from it wide, so a segment of 64 columns is drawn with 3 to 34 strips. Nothing in the game reads
// the int values; they only label the nodes:
// - a node goingDown makes holds the first column of its run, counted from the n of the outermost
//   call: makeTree(-p) starts that count at p, so makeTree(-64) holds 64 to 96;
// - a Fork on the path from the root to the player's column holds choplsd of the index of the
//   path's half, counted in half widths: 0, 0, 0, 2, 4 and 10 on the way down to column 10;
// - the Player node holds the player's column.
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

// The tree of the run of 2^h columns from column n, cut finer near column pos. h: 0 to 7 (viewRange
// has eight entries); even at height 7 the level of detail keeps it within 85 nodes.
Tree<std::int32_t> goingDown(std::int32_t n, std::int32_t h, std::int32_t pos);
// The tree from height maxHeight down whose path to node x of height k (0 to 6, in units of 2^k
// columns) ends in the node Player(x * 2^k); Player x when k is maxHeight.
Tree<std::int32_t> intToTree(std::int32_t x, std::int32_t k, std::int32_t pos);
// t with every Player node replaced by replacement.
Tree<std::int32_t> append(const Tree<std::int32_t>& replacement, const Tree<std::int32_t>& t);

// p: the player's column minus the first column of the segment to build (-64 .. 127 in play).
Tree<std::int32_t> makeTree(std::int32_t p);

}  // namespace caveworld

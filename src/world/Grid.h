// The one built-in level table and its conversion to flags. The level is carried in every
// GameState but nothing in the game reads it.
#pragma once

#include <array>
#include <cstdint>

#include "Consts.h"

namespace caveworld {

template <class Cell>
using LevelTable = std::array<std::array<Cell, levelsize>, levelsize>;
using LevelGrid = LevelTable<bool>;  // indexed [x][y], y counted from the bottom row

// As written: row 0 on top, each row's cells left to right.
const LevelTable<std::int32_t>& levelRows();

// levelRows turned to be indexed by column first: level1()[x][y], y = 0 the bottom row.
const LevelTable<std::int32_t>& level1();

// true where the table holds 1.
LevelGrid loadLevel(const LevelTable<std::int32_t>& table);

}  // namespace caveworld

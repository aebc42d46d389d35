// The built-in level table, turned column first, and its flags.
#include "world/Grid.h"

namespace caveworld {

const LevelTable<std::int32_t>& levelRows() {
  static const LevelTable<std::int32_t> rows = {{
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
  }};
  return rows;
}

namespace {

// The written rows bottom first, then transposed: the cell x places from the left in written row
// levelsize - 1 - y.
LevelTable<std::int32_t> columnsFirst(const LevelTable<std::int32_t>& rows) {
  LevelTable<std::int32_t> columns{};
  for (std::int32_t x = 0; x < levelsize; ++x)
    for (std::int32_t y = 0; y < levelsize; ++y) columns[x][y] = rows[levelsize - 1 - y][x];
  return columns;
}

}  // namespace

const LevelTable<std::int32_t>& level1() {
  static const LevelTable<std::int32_t> columns = columnsFirst(levelRows());
  return columns;
}

LevelGrid loadLevel(const LevelTable<std::int32_t>& table) {
  LevelGrid grid{};
  for (std::size_t x = 0; x < table.size(); ++x)
    for (std::size_t y = 0; y < table[x].size(); ++y) grid[x][y] = table[x][y] == 1;
  return grid;
}

}  // namespace caveworld

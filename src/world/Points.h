// Turns the set cells of a level grid into points spaced tilesize apart.
#pragma once

#include <vector>

#include "Grid.h"

namespace caveworld {

struct Point3 {
  float x, y, z;
  friend bool operator==(const Point3&, const Point3&) = default;
};

// Column by column from x = 0, within a column by increasing y.
std::vector<Point3> points(const LevelGrid& grid);

}  // namespace caveworld

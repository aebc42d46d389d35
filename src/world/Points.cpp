// The set cells of a level grid as points tilesize apart.
#include "world/Points.h"

namespace caveworld {

// Each coordinate is the int converted to float, then multiplied in float by tilesize.
std::vector<Point3> points(const LevelGrid& grid) {
  std::vector<Point3> result;
  for (std::int32_t x = 0; x < levelsize; ++x)
    for (std::int32_t y = 0; y < levelsize; ++y)
      if (grid[x][y])
        result.push_back(
            {static_cast<float>(x) * tilesize, static_cast<float>(y) * tilesize, 0.0f});
  return result;
}

}  // namespace caveworld

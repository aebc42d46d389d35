// The start values of every game, the random kind of a strip, and the step on the level torus.
#include "world/Entities.h"

#include "world/InternalFailure.h"
#include "world/Maths.h"

namespace caveworld {

Entity initialPlayer() {
  static const Entity player{{startColumn, -1.0f}, 0.005f, false};
  return player;
}

const LevelGrid& initialLevel() {
  static const LevelGrid level = loadLevel(level1());
  return level;
}

GameState initialState(RandomGenerator gen, bool title, std::int32_t maxscore) {
  return GameState{initialPlayer(), initialLevel(), gen, 0.0f, title, 0, maxscore};
}

EntityType randomEntity(RandomGenerator g) {
  switch (uniformInt(0, 2, g).value) {
    case 0:
      return EntityType::E_None;
    case 1:
      return EntityType::E_Tree;
    case 2:
      return EntityType::E_Waterfall;
  }
  internalFailure(randomEntityLocation, "case");
}

// The step wraps at the int limits before the remainder is taken; only the moved coordinate is
// reduced to the grid.
CellPosition movedir(std::int32_t direction, CellPosition p) {
  auto [x, y] = p;
  switch (direction) {
    case 0:
      return {x, floorMod(wrappingAdd(y, 1), levelsize)};
    case 1:
      return {x, floorMod(wrappingSub(y, 1), levelsize)};
    case 2:
      return {floorMod(wrappingSub(x, 1), levelsize), y};
    case 3:
      return {floorMod(wrappingAdd(x, 1), levelsize), y};
    default:
      return p;
  }
}

}  // namespace caveworld

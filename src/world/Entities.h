// The game's records and start values: GameState, the player Entity, the kinds of cave entity.
// Records are values; every change makes a new record from the old one.
#pragma once

#include <cstdint>
#include <utility>

#include "Grid.h"
#include "RandomGenerator.h"

namespace caveworld {

enum class EntityType { E_None, E_Tree, E_Waterfall };

struct Position {
  std::int32_t column;  // columns; the score counts the distance from startColumn
  float y;              // grows downward: the box is drawn at world y = -y
  friend bool operator==(const Position&, const Position&) = default;
};

struct Entity {
  Position pos;
  float velocity;  // added to pos.y on every tick; positive moves down
  bool engine;
  friend bool operator==(const Entity&, const Entity&) = default;
};

struct GameState {
  Entity player;
  LevelGrid level;
  RandomGenerator gen;
  float time;          // ticks since the game began
  bool title;          // the title picture or an introduction page is showing
  std::int32_t score;  // page counter on the title screens, the score in play
  std::int32_t maxscore;
  friend bool operator==(const GameState&, const GameState&) = default;
};

inline constexpr std::int32_t startColumn = 32;  // 2 to the power 5
Entity initialPlayer();
const LevelGrid& initialLevel();

GameState initialState(RandomGenerator gen, bool title, std::int32_t maxscore);

// A random kind for a strip, drawn with uniformInt(0, 2, g).
EntityType randomEntity(RandomGenerator g);

// A cell position of the level grid, moved one step on the 14 by 14 torus:
// 0 up, 1 down, 2 left, 3 right, anything else stays.
using CellPosition = std::pair<std::int32_t, std::int32_t>;
CellPosition movedir(std::int32_t direction, CellPosition p);

}  // namespace caveworld

// The game's built-in constants.
#pragma once

#include <cstdint>

namespace caveworld {

inline constexpr std::int32_t msInterval = 50;  // milliseconds between two game ticks
inline constexpr float tilesize = 0.2f;         // side of one level cell as a point grid
inline constexpr std::int32_t levelsize = 14;   // side of the level grid

// sqrt(196.0) rounded to the nearest int; computed once.
std::int32_t memory();

}  // namespace caveworld

// A palette of named colours. The drawing code passes its colour values to glColor3f itself; these
// names only document the shades it uses.
#pragma once

namespace caveworld {

struct Color {
  float red, green, blue;
};

inline constexpr Color black{0.0f, 0.0f, 0.0f};
inline constexpr Color white{1.0f, 1.0f, 1.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f};
inline constexpr Color blue{0.0f, 0.0f, 1.0f};
inline constexpr Color green{0.0f, 1.0f, 0.0f};
inline constexpr Color lightblue{0.5f, 0.5f, 1.0f};

}  // namespace caveworld

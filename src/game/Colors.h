// A palette of six named colours, which the game keeps but does not use: the drawing code passes
// its colour values to glColor3f itself. Five of them are shades it draws (black: the tree bar;
// white: the player and the top of the well line; red: the player in a crash; blue: the title
// picture; lightblue: the drip); green is drawn nowhere, and the grey of the best score (0.7, 0.7,
// 0.7) and the cave strips' blues are not here.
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

// The title branch of the frame: the well and the PRESS SPACE banner on page 0, the introduction
// pages after it. Drawn in normalised device coordinates; the pages set no colour of their own and
// so take the banner's blue left current from the title picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace caveworld {

inline constexpr std::size_t bannerHeight = 4;
inline constexpr std::size_t bannerWidth = 43;
using Banner = std::array<std::array<std::int32_t, bannerWidth>, bannerHeight>;
// Row 0 on top; 1 is a block. Spells PRESS SPACE in 80 blocks.
const Banner& pressSpaceBanner();

// The page titlePage names for the counter; ends with the frame's swap.
void drawTitleScreen(std::int32_t score);
void drawWellLines();
void drawPressSpace();
void drawIntroPage(std::int32_t n);  // n from 1 to 3
void renderLines(std::span<const std::string_view> lines);

}  // namespace caveworld

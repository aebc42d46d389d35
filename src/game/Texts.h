// The texts of the introduction pages shown after the title picture, one list of lines a page.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace caveworld {

using IntroPage = std::span<const std::string_view>;

// Page n of the introduction (counted from 1) is introText()[n - 1]; its size is the page count.
std::span<const IntroPage> introText();

// The number of introduction pages: Space turns pages while the page counter is below it, and a
// counter above it shows the last page.
std::int32_t introPageCount();

}  // namespace caveworld

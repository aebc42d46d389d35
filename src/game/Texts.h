// The texts of the introduction pages shown after the title picture, one list of lines a page.
#pragma once

#include <span>
#include <string_view>

namespace caveworld {

using IntroPage = std::span<const std::string_view>;

// Page n of the introduction (counted from 1) is introText()[n - 1]; its size is the page count.
std::span<const IntroPage> introText();

}  // namespace caveworld

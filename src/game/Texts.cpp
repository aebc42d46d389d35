// The introduction pages, exactly as shown: punctuation, spacing and the trailing blank included.
#include "game/Texts.h"

#include <array>

namespace caveworld {

namespace {

constexpr std::array<std::string_view, 7> wellPage = {
    "Strange well in Arkham country-water",  "gives out (or, was never struck -hole",
    "kept tightly covered by a, stone ever", "since dug)-no bottom-shunned and",
    "feared-, what lay beneath (either",     "unholy temple or other, very ancient ",
    "thing, or great cave-world)",
};

constexpr std::array<std::string_view, 3> bottomPage = {
    "You have come to the bottom of the well.",
    "The shaft stretches above you,",
    "the caverns call out your name.",
};

constexpr std::array<std::string_view, 3> controlsPage = {
    "Tap up/down to change from moving up to down",
    "Tap left/right to move left or right",
    "Q to quit",
};

// Each IntroPage is a span over one of the arrays above; those arrays have static storage, so the
// spans that introText hands out stay valid for the whole run.
constexpr std::array<IntroPage, 3> pages = {IntroPage(wellPage), IntroPage(bottomPage),
                                            IntroPage(controlsPage)};

}  // namespace

// The span covers all three pages in order, so drawIntroPage(n) indexes it with n - 1.
std::span<const IntroPage> introText() {
  return pages;
}

std::int32_t introPageCount() {
  // titlePage clamps the page counter to this count, so a counter of 3 or more keeps showing the
  // controls page.
  return static_cast<std::int32_t>(pages.size());
}

}  // namespace caveworld

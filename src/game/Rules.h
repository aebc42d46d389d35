// The pure rules of the game loop: how a tick steps the state, where a segment is drawn, the timing
// of trees and drips, the crash test and the game a crash starts, and which title page a counter
// shows. Values in, values out: nothing here draws, plays a sound or reads the state cell, so its
// tests need no window and no fake.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "world/Entities.h"
#include "world/Maths.h"
#include "world/RandomGenerator.h"

namespace caveworld {

// ---------------------------------------------------------------------------------------------
// The tick.

// The next state after one tick.
GameState stepGameState(const GameState& old);

// The tick's distance score: |column - startColumn| floorDiv 10, the difference wrapping in 32
// bits.
std::int32_t distanceScore(std::int32_t column);

// ---------------------------------------------------------------------------------------------
// Where segments are drawn. World x of column c is segmentOriginX - 1.2 + 0.0375 (c - player's
// column); the frame scales the world by 0.7 and shifts it by (-1.3, y), so the player's column
// always sits just right of the screen's centre.

// World x of the centre of a segment whose first column is the player's column (2.5304687).
float segmentOriginX();
// World x of the centre of a segment, from the player's column relative to that segment.
float segmentCentre(std::int32_t relativeColumn);

// ---------------------------------------------------------------------------------------------
// Trees and drips: the timing the drawing shows and the crash test tests.

struct BarSpan {
  float foot;  // lower end of the tree bar above the strip's floor
  float top;   // upper end
  friend bool operator==(const BarSpan&, const BarSpan&) = default;
};

// The two timings are inline: the drawing calls them for every tree and drip of every frame.

// h: the strip's open height, upper + lower. Period 250 ticks. The rise limit is 100.0, not 1.0:
// m stays below 250, so it never binds and the bar's top goes on rising past the ceiling while its
// foot follows.
inline BarSpan treeBarSpan(float time, float h) {
  const float m = floorModFloat(time, 250.0f);
  const float r = m / 100.0f;
  const float top = r <= 100.0f ? r * h : 100.0f * h;
  const float s = (m - 100.0f) / 100.0f;
  const float foot = s <= 0.0f ? 0.0f : s * h;
  return {foot, top};
}

// How far the falling drip lies below the ceiling. Period 160 ticks.
inline float dripDrop(float time, float h) {
  const float m = floorModFloat(time, 160.0f);
  const float g = (m - 80.0f) / 80.0f;
  return g <= 0.0f ? 0.0f : g * h;
}

// Strips narrower than this quarter-width are one column wide: only they get caps and drips.
float singleColumnLimit();

// ---------------------------------------------------------------------------------------------
// The player's box, the crash test and the game a crash starts. y grows downward; the box is
// drawn at world y = -y.

// What the drawing reports of the player's own column.
struct StripData {
  std::pair<float, float> heights;  // (ceiling y, floor y) = (upper, -lower)
  EntityType eType;
  friend bool operator==(const StripData&, const StripData&) = default;
};
inline std::pair<float, float> heights(const StripData& s) {
  return s.heights;
}
inline EntityType eType(const StripData& s) {
  return s.eType;
}

// The box's upper and lower edge in world y.
struct BoxEdges {
  float top, bottom;
};
BoxEdges playerBox(float y);

bool playerSafe(const std::optional<StripData>& strip, float time, float y);
// The state a crash stores: a new game that keeps the better of score and maxscore.
GameState crashState(RandomGenerator gen, std::int32_t score, std::int32_t maxscore);

// ---------------------------------------------------------------------------------------------
// The title screens.

// The page a title frame shows for a page counter: 0 the title picture, 1 to 3 the introduction
// pages. A counter past the last page (the tick raises it when the hidden player strays 40 or more
// columns) shows the last page, whose Space release starts the game.
std::int32_t titlePage(std::int32_t counter);

}  // namespace caveworld

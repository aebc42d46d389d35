// The pure rules of the game loop. Includes no GL, GLUT or sound header: the rules tests link this
// file without the fakes, so a drawing or sound call here would fail their link.
#include "game/Rules.h"

#include <algorithm>

#include "game/Texts.h"
#include "world/Maths.h"
#include "world/Treestructs2.h"

namespace caveworld {

// ---------------------------------------------------------------------------------------------
// The tick.

// The difference wraps as the columns do (a column moves by int arithmetic), and its magnitude is
// taken unsigned: at INT_MIN an int abs would overflow.
std::int32_t distanceScore(std::int32_t column) {
  const std::uint32_t difference =
      static_cast<std::uint32_t>(column) - static_cast<std::uint32_t>(startColumn);
  const std::uint32_t magnitude =
      static_cast<std::int32_t>(difference) < 0 ? 0u - difference : difference;
  return static_cast<std::int32_t>(magnitude / 10u);
}

// Every new field comes from the old record alone.
GameState stepGameState(const GameState& old) {
  const Entity& player = old.player;
  const float y = player.pos.y;
  const float v = player.velocity;
  float velocity = v + 0.001f;
  if (player.engine) velocity = y > -3.0f ? v - 0.001f : 0.0f;

  GameState next = old;
  next.player = Entity{Position{player.pos.column, y + v}, velocity, player.engine};
  next.time = old.time + 1.0f;
  next.score = std::max(old.score, distanceScore(player.pos.column));
  return next;
}

// ---------------------------------------------------------------------------------------------
// Where segments are drawn.

namespace {
constexpr float columnWidth = 0.0375f;

// 0.5^maxHeight: the width of one column as a fraction of a segment.
float halfToTheMaxHeight() {
  float half = 1.0f;
  for (std::int32_t i = 0; i < maxHeight; ++i) half *= 0.5f;
  return half;
}
}  // namespace

float segmentOriginX() {
  static const float origin = 1.25f * (1.0f - halfToTheMaxHeight()) + 1.3f;
  return origin;
}

// Formed exactly in double from the relative column, then rounded once: the centre depends on the
// column's place in its segment alone, not on how far the player is from column 0.
float segmentCentre(std::int32_t p) {
  return static_cast<float>(static_cast<double>(segmentOriginX()) -
                            static_cast<double>(columnWidth) * p);
}

// ---------------------------------------------------------------------------------------------
// Trees and drips.

float singleColumnLimit() {
  static const float limit = halfToTheMaxHeight();
  return limit;
}

// ---------------------------------------------------------------------------------------------
// The player's box, the crash test and the game a crash starts.

namespace {
constexpr float boxHalfHeight = 0.0375f;  // one column's width
}  // namespace

BoxEdges playerBox(float y) {
  return {-y + boxHalfHeight, -y - boxHalfHeight};
}

// The bar and drip tested are those drawEntity draws in the player's one-column strip, whose
// caps and drip the box covers horizontally, so no x is needed.
bool playerSafe(const std::optional<StripData>& strip, float time, float y) {
  if (!strip) return false;
  const auto [boxTop, boxBottom] = playerBox(y);
  const auto [ceilingY, floorY] = strip->heights;
  if (!(boxTop < ceilingY)) return false;
  if (!(boxBottom > floorY)) return false;
  switch (strip->eType) {
    case EntityType::E_None:
      return true;
    case EntityType::E_Tree: {
      const BarSpan bar = treeBarSpan(time, ceilingY - floorY);
      const float barTop = floorY + bar.top;
      const float barFoot = floorY + bar.foot;
      return !(boxBottom < barTop && boxTop > barFoot);
    }
    case EntityType::E_Waterfall: {
      const float dripY = ceilingY - dripDrop(time, ceilingY - floorY);
      return !(boxBottom < dripY && boxTop > dripY);
    }
  }
  return false;
}

GameState crashState(RandomGenerator gen, std::int32_t score, std::int32_t maxscore) {
  return initialState(shuffle(gen), false, std::max(score, maxscore));
}

// ---------------------------------------------------------------------------------------------
// The title screens.

std::int32_t titlePage(std::int32_t counter) {
  return std::clamp(counter, 0, introPageCount());
}

}  // namespace caveworld

// The game's clock and frame: the tick that steps the state, and the display callback that draws
// the title screens or the cave around the player, tests for a crash and restarts the game.
// The pure rules of a frame (stepping, the crash test, the animation timing, where segments lie)
// are declared here beside the drawing code so they can be tested without a window.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/StateCell.h"
#include "world/Entities.h"
#include "world/RandomGenerator.h"
#include "world/Segments.h"
#include "world/Tree.h"
#include "world/Treepopulate.h"

namespace caveworld {

// GLUT callbacks carry no user data: start-up binds the one StateCell here, once, before it
// registers the callbacks.
void bindStateCell(StateCell& cell);
StateCell& boundStateCell();

// The next state after one tick. Pure.
GameState stepGameState(const GameState& old);

// The tick's distance score: |column - startColumn| floorDiv 10, the difference wrapping in 32
// bits.
std::int32_t distanceScore(std::int32_t column);

// GLUT timer callback: step, post a redisplay, re-arm itself for msInterval.
void tick(int value);

// GLUT display callback: one whole frame, ending with its one buffer swap.
void display();

// ---------------------------------------------------------------------------------------------
// Drawing brackets.

namespace detail {
struct RestoreMatrixMode {
  GLint saved;
  ~RestoreMatrixMode() { glMatrixMode(static_cast<GLenum>(saved)); }
};
struct EndPrimitive {
  ~EndPrimitive() { glEnd(); }
};
}  // namespace detail

// Runs drawing with the current matrix saved. The matrix mode is restored even when drawing throws;
// the matrix is then left pushed, and the exception passes on.
template <class Drawing>
auto withPushedMatrix(Drawing&& drawing) {
  glPushMatrix();
  GLint saved = 0;
  glGetIntegerv(GL_MATRIX_MODE, &saved);
  if constexpr (std::is_void_v<std::invoke_result_t<Drawing&>>) {
    {
      detail::RestoreMatrixMode restore{saved};
      drawing();
    }
    glPopMatrix();
  } else {
    auto result = [&] {
      detail::RestoreMatrixMode restore{saved};
      return drawing();
    }();
    glPopMatrix();
    return result;
  }
}

// Runs drawing between glBegin(mode) and glEnd(); glEnd runs even when drawing throws.
template <class Drawing>
auto drawPrimitive(GLenum mode, Drawing&& drawing) {
  glBegin(mode);
  detail::EndPrimitive end;
  return drawing();
}

// One glutStrokeCharacter per character, in the current colour; the pen stays advanced afterwards.
void drawStrokeString(std::string_view text);

// ---------------------------------------------------------------------------------------------
// World view. World x of column c is segmentOriginX - 1.2 + 0.0375 (c - player's column); the world
// is scaled by 0.7 and shifted by (-1.3, y), so the player's column always sits just right of the
// screen's centre.

// World x of the centre of a segment whose first column is the player's column (2.5304687).
float segmentOriginX();
// World x of the centre of a segment, from the player's column relative to that segment.
float segmentCentre(std::int32_t relativeColumn);

// The three segments around the player, then the player step; runs inside the frame's pushed
// matrix. state is the record the frame read; a crash stores a new one into cell.
void drawWorld(StateCell& cell, const GameState& state);

// ---------------------------------------------------------------------------------------------
// Cave strips.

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

// The one present result of two halves of a tree; both present cannot happen and ends the program.
std::optional<StripData> choosedata(const std::optional<StripData>& first,
                                    const std::optional<StripData>& second);

// Draws a node's strips and entities depth first, left half first. cx: the node's centre x;
// b: its quarter-width (0.6 for a segment root). Present only for a tree holding the Player node.
std::optional<StripData> drawTreeNode(const Tree<CaveData>::Ref& node, float cx, float b,
                                      float time);

// ---------------------------------------------------------------------------------------------
// Trees and waterfalls; the crash test uses the same timing.

struct BarSpan {
  float foot;  // lower end of the tree bar above the strip's floor
  float top;   // upper end
  friend bool operator==(const BarSpan&, const BarSpan&) = default;
};
// h: the strip's open height, upper + lower. Period 250 ticks.
BarSpan treeBarSpan(float time, float h);
// How far the falling drip lies below the ceiling. Period 160 ticks.
float dripDrop(float time, float h);
// Strips narrower than this quarter-width are one column wide: only they get caps and drips.
float singleColumnLimit();

void drawEntity(float upper, float lower, EntityType eType, float cx, float b, float time);

// ---------------------------------------------------------------------------------------------
// Player, crash test and restart. y grows downward; the box is drawn at world y = -y.

bool playerSafe(const std::optional<StripData>& strip, float time, float y);
void drawPlayer(bool safe, float y);
// The state a crash stores: a new game that keeps the better of score and maxscore.
GameState crashState(RandomGenerator gen, std::int32_t score, std::int32_t maxscore);
// Stores crashState into cell, then plays the crash sound.
void crashRestart(RandomGenerator gen, std::int32_t score, std::int32_t maxscore, StateCell& cell);

// ---------------------------------------------------------------------------------------------
// Score line: the score near the top left, the best score in grey above it; ends with the swap.

void drawScores(std::int32_t score, std::int32_t maxscore);

// ---------------------------------------------------------------------------------------------
// Title picture and introduction pages.

inline constexpr std::size_t bannerHeight = 4;
inline constexpr std::size_t bannerWidth = 43;
using Banner = std::array<std::array<std::int32_t, bannerWidth>, bannerHeight>;
// Row 0 on top; 1 is a block. Spells PRESS SPACE in 80 blocks.
const Banner& pressSpaceBanner();

// The page a title frame shows for a page counter: 0 the title picture, 1 to 3 the introduction
// pages. A counter past the last page (the tick raises it when the hidden player strays 40 or more
// columns) shows the last page, whose Space release starts the game.
std::int32_t titlePage(std::int32_t counter);

void drawTitleScreen(std::int32_t score);  // ends with the swap
void drawWellLines();
void drawPressSpace();
void drawIntroPage(std::int32_t n);  // n from 1 to 3
void renderLines(std::span<const std::string_view> lines);

}  // namespace caveworld

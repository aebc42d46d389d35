// The game frame's world: the three cave segments around the player with their strips, trees and
// drips, then the player's box, the crash test and the crash restart.
#include "game/WorldView.h"

#include <GL/gl.h>

#include <cstdlib>

#include "game/DrawingBrackets.h"
#include "sound/Musicwrapper.h"
#include "world/InternalFailure.h"
#include "world/Segments.h"

namespace caveworld {

// ---------------------------------------------------------------------------------------------
// Segments.

namespace {

// A segment root spans 4 * 0.6 = 2.4 world units, 64 columns of 0.0375.
constexpr float rootQuarterWidth = 0.6f;

// The test uses the state copied at the start of the frame, so a crash frame draws the red box at
// the old y while the new game is already stored.
void playerStep(StateCell& cell, const GameState& state, const std::optional<StripData>& strip) {
  const bool safe = playerSafe(strip, state.time, state.player.pos.y);
  drawPlayer(safe, state.player.pos.y);
  if (!safe) crashRestart(state.gen, state.score, state.maxscore, cell);
}

}  // namespace

// Scaling first makes the translation act in world units: world point (x, y') reaches the screen
// at 0.7 (x - 1.3, y' + y). The player's box (x 1.337 to 1.3645) so lands at screen x 0.026 to
// 0.045.
void drawWorld(StateCell& cell, const GameState& state) {
  const std::int32_t x = state.player.pos.column;
  glScalef(0.7f, 0.7f, 0.7f);
  glTranslatef(-1.3f, state.player.pos.y, 0.0f);

  // Only the strip found in the player's own segment reaches the crash test; any reported by other
  // segments is dropped.
  const std::int32_t q = segmentIndex(x);
  const std::int32_t seed = worldSeed(state.gen);
  std::optional<StripData> playerStrip;
  for (const std::int32_t k : frameSegments(x)) {
    const Tree<CaveData> cave = segmentCave(seed, k, x);
    // Each segment root is drawn around its own centre with quarter width 0.6, so it spans 2.4
    // world units.
    const std::optional<StripData> strip = drawTreeNode(
        cave.root(), segmentCentre(relativeColumn(x, k)), rootQuarterWidth, state.time);
    if (k == q) playerStrip = strip;
  }
  playerStep(cell, state, playerStrip);
}

// ---------------------------------------------------------------------------------------------
// Cave strips.

std::optional<StripData> choosedata(const std::optional<StripData>& first,
                                    const std::optional<StripData>& second) {
  // At most one subtree may report the player's strip; when neither does, the result is empty.
  if (!first) return second;
  if (!second) return first;
  // Both subtrees reporting a strip means the tree holds two player nodes.
  internalFailure(choosedataLocation, "function choosedata");
}

namespace {

// 0.01 b wider than its node on each side, so neighbouring strips overlap; narrower is brighter.
void drawStrip(const CaveData& data, float cx, float b) {
  // With b = 0.6, the strip spans cx ± 1.206 instead of ± 1.2.
  const float left = cx - 2.01f * b;
  const float right = cx + 2.01f * b;
  drawPrimitive(GL_POLYGON, [&] {
    // Blue falls with width: a root strip (b = 0.6) gets 1/61, a one-column strip (b = 0.009375)
    // about 0.52.
    glColor3f(0.0f, 0.0f, 1.0f / (100.0f * b + 1.0f));
    glVertex2f(left, data.upper);
    glVertex2f(right, data.upper);
    // The floor is drawn at -lower, matching the (upper, -lower) pair that the player's strip
    // reports.
    glVertex2f(right, -data.lower);
    glVertex2f(left, -data.lower);
  });
}

void drawStripWithEntity(const CaveData& data, float cx, float b, float time) {
  drawStrip(data, cx, b);
  drawEntity(data.upper, data.lower, data.eType, cx, b, time);
}

}  // namespace

std::optional<StripData> drawTreeNode(const Tree<CaveData>::Ref& node, float cx, float b,
                                      float time) {
  switch (node.kind()) {
    // The children are centred at cx ± b with half the quarter width, so they tile exactly the
    // parent's span of cx ± 2b.
    case NodeKind::Fork: {
      const float half = b / 2.0f;
      const std::optional<StripData> left = drawTreeNode(node.left(), cx - b, half, time);
      const std::optional<StripData> right = drawTreeNode(node.right(), cx + b, half, time);
      return choosedata(left, right);
    }
    case NodeKind::Leaf:
      drawStripWithEntity(node.value(), cx, b, time);
      return std::nullopt;
    case NodeKind::Player: {
      const CaveData& data = node.value();
      drawStripWithEntity(data, cx, b, time);
      // A player node is drawn like a leaf, but it also reports its ceiling, floor and entity for
      // playerSafe.
      return StripData{{data.upper, -data.lower}, data.eType};
    }
  }
  std::abort();  // a NodeKind outside its three values
}

// ---------------------------------------------------------------------------------------------
// Trees and waterfalls.

void drawEntity(float upper, float lower, EntityType eType, float cx, float b, float time) {
  const float h = upper + lower;
  const bool singleColumn = b < singleColumnLimit();
  switch (eType) {
    case EntityType::E_None:
      return;
    case EntityType::E_Tree: {
      // The bar is measured from the floor; for example, at time 50 its top is 0.5 h above the
      // floor and its foot is still on the floor.
      const BarSpan bar = treeBarSpan(time, h);
      const float footY = -lower + bar.foot;
      const float topY = -lower + bar.top;
      drawPrimitive(GL_LINES, [&] {
        glColor3f(0.0f, 0.0f, 0.0f);
        glVertex2f(cx, footY);
        glVertex2f(cx, topY);
      });
      if (singleColumn) {
        drawPrimitive(GL_LINES, [&] {  // the caps, still in the bar's black
          glVertex2f(cx - b, footY);
          glVertex2f(cx + b, footY);
          glVertex2f(cx - b, topY);
          glVertex2f(cx + b, topY);
        });
      }
      return;
    }
    case EntityType::E_Waterfall: {
      // Wider strips show no drip at all.
      if (!singleColumn) return;
      // For the first 80 ticks of each 160 the drip sits at the ceiling; at tick 120 it lies
      // halfway down, at upper - 0.5 h.
      const float dripY = upper - dripDrop(time, h);
      drawPrimitive(GL_LINES, [&] {
        glColor3f(0.5f, 0.5f, 1.0f);
        glVertex2f(cx - b, dripY);
        glVertex2f(cx + b, dripY);
        glVertex2f(cx - b, upper);
        glVertex2f(cx + b, upper);
      });
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The player's box and the crash restart.

namespace {
constexpr float boxLeft = 1.337f;  // inside the player's column, 1.3304687 to 1.3679687
constexpr float boxRight = 1.3645f;
}  // namespace

void drawPlayer(bool safe, float y) {
  // Because drawWorld shifted the world by +y, the box at world y of about -y always lands at the
  // screen's vertical centre.
  const auto [boxTop, boxBottom] = playerBox(y);
  drawPrimitive(GL_POLYGON, [&] {
    if (safe)
      glColor3f(1.0f, 1.0f, 1.0f);
    else
      glColor3f(1.0f, 0.0f, 0.0f);
    glVertex2f(boxLeft, boxTop);
    glVertex2f(boxRight, boxTop);
    glVertex2f(boxRight, boxBottom);
    glVertex2f(boxLeft, boxBottom);
  });
}

// The new game is stored before the crash sound plays, and the frame in progress goes on drawing
// the old copy of the state.
void crashRestart(RandomGenerator gen, std::int32_t score, std::int32_t maxscore, StateCell& cell) {
  cell.store(crashState(gen, score, maxscore));
  play_crash();
}

}  // namespace caveworld

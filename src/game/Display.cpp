// The frame driver and the tick: which state the callbacks see, how a tick steps it, how a frame
// chooses between the title screens and the game, and the score line that ends a game frame.
#include "game/Display.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/Consts.h"

namespace caveworld {

namespace {
StateCell* boundCell = nullptr;
void (*tickCheck)() = nullptr;
}  // namespace

void bindStateCell(StateCell& cell) {
  boundCell = &cell;
}

StateCell& boundStateCell() {
  if (boundCell == nullptr) {
    std::fputs("caveworld: a GLUT callback ran before start-up bound the state cell\n", stderr);
    std::abort();
  }
  return *boundCell;
}

void bindTickCheck(void (*check)()) {
  tickCheck = check;
}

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

void tick(int /*value*/) {
  if (tickCheck != nullptr) tickCheck();
  StateCell& cell = boundStateCell();
  cell.store(stepGameState(cell.read()));
  glutPostRedisplay();
  glutTimerFunc(static_cast<unsigned>(msInterval), tick, 0);
}

void display() {
  glClear(GL_COLOR_BUFFER_BIT);
  glLoadIdentity();
  StateCell& cell = boundStateCell();
  // A copy: a crash stores a new record mid-frame, and the score line shows the one read here.
  const GameState state = cell.read();
  if (state.title) {
    drawTitleScreen(state.score);
    return;
  }
  withPushedMatrix([&] { drawWorld(cell, state); });
  drawScores(state.score, state.maxscore);
}

void drawStrokeString(std::string_view text) {
  for (const char c : text)
    glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN, static_cast<unsigned char>(c));
}

// No colour before the score: it takes the player's white, or red in a crash frame.
void drawScores(std::int32_t score, std::int32_t maxscore) {
  glTranslatef(-0.9f, 0.85f, 0.0f);
  glScalef(0.0003f, 0.0003f, 0.0003f);
  drawStrokeString(std::to_string(score));
  glTranslatef(-100.0f, 200.0f, 0.0f);  // from where the score text ended, in font units
  glColor3f(0.7f, 0.7f, 0.7f);
  drawStrokeString(std::to_string(maxscore));
  glutSwapBuffers();
}

}  // namespace caveworld

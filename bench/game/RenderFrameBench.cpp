// One real game frame through Mesa (llvmpipe), full screen in GLUT game mode as start-up opens
// it: the display callback and glFinish, so the rasterising is counted too. Needs an X server:
//   scripts/with-xorg.sh BUILD/bin/game_render_bench
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchGames.h"
#include "game/Display.h"
#include "support/GameWindow.h"

namespace caveworld {
namespace {

void drawFrames(benchmark::State& state, const GameState& s) {
  const char* x = std::getenv("DISPLAY");
  if (x == nullptr || *x == '\0') {
    state.SkipWithError("no X server: run through scripts/with-xorg.sh");
    return;
  }
  test::gameWindow("game_render_bench").store(s);
  for (auto _ : state) {
    display();
    glFinish();
  }
  state.counters["width"] = glutGet(GLUT_WINDOW_WIDTH);
  state.counters["height"] = glutGet(GLUT_WINDOW_HEIGHT);
}

void realGameFrame(benchmark::State& state) {
  drawFrames(state, bench::playingState());
}
BENCHMARK(realGameFrame)->Unit(benchmark::kMicrosecond);

void realTitleFrame(benchmark::State& state) {
  drawFrames(state, initialState(seedGenerator(1), true, 0));
}
BENCHMARK(realTitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace caveworld

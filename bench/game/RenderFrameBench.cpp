// One real game frame through Mesa (llvmpipe), full screen in GLUT game mode as start-up opens
// it: the display callback and glFinish, so the rasterising is counted too. Needs an X server:
//   scripts/with-xorg.sh BUILD/bin/game_render_bench
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "BenchGames.h"
#include "app/Window.h"
#include "game/Display.h"
#include "game/StateCell.h"

namespace caveworld {
namespace {

StateCell& openWindow() {
  static StateCell cell{initialState(seedGenerator(1), true, 0)};
  static const bool opened = [] {
    int argc = 1;
    char name[] = "game_render_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    openWindow();
    bindStateCell(cell);
    glutDisplayFunc(display);
    for (int i = 0; i < 50; ++i) {
      glutMainLoopEvent();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }();
  (void)opened;
  return cell;
}

void drawFrames(benchmark::State& state, const GameState& s) {
  const char* x = std::getenv("DISPLAY");
  if (x == nullptr || *x == '\0') {
    state.SkipWithError("no X server: run through scripts/with-xorg.sh");
    return;
  }
  StateCell& cell = openWindow();
  cell.store(s);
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

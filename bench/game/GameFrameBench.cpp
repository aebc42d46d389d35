// The CPU cost of one game frame's display callback, drawn into the GL/GLUT fake (the game's own
// work: the three segments built, populated and walked, the crash test, the score line), beside
// the world work of the same frame alone: BUILD/bin/game_bench
#include <benchmark/benchmark.h>

#include <limits>

#include "BenchGames.h"
#include "game/Display.h"
#include "game/StateCell.h"
#include "support/CallLog.h"
#include "support/GlFake.h"
#include "world/Segments.h"

namespace caveworld {
namespace {

// The display callback with the fake not recording: the GL calls cost a function call each.
void displayGameFrame(benchmark::State& state) {
  const GameState s = bench::playingState();
  StateCell cell{s};
  bindStateCell(cell);
  test::resetFakeGlut();
  test::fakeGlut().recording = false;
  for (auto _ : state) {
    display();
    test::clearCallLog();  // only a crash's sound call would land here
  }
  test::resetFakeGlut();
}
BENCHMARK(displayGameFrame);

// The same frame, every call recorded as text, the log cleared each time.
void displayGameFrameRecorded(benchmark::State& state) {
  const GameState s = bench::playingState();
  StateCell cell{s};
  bindStateCell(cell);
  test::resetFakeGlut();
  std::size_t calls = 0;
  for (auto _ : state) {
    display();
    calls = test::callLog().size();
    test::clearCallLog();
  }
  state.counters["calls"] = static_cast<double>(calls);
  test::resetFakeGlut();
}
BENCHMARK(displayGameFrameRecorded);

// The world work of that frame without drawing: the world seed, three trees built and populated.
void worldWorkOfAFrame(benchmark::State& state) {
  const GameState s = bench::playingState();
  const std::int32_t x = s.player.pos.column;
  for (auto _ : state) {
    const std::int32_t seed = worldSeed(s.gen);
    for (const std::int32_t k : frameSegments(x)) {
      const Tree<CaveData> cave = segmentCave(seed, k, x);
      benchmark::DoNotOptimize(cave);
    }
  }
}
BENCHMARK(worldWorkOfAFrame);

// A title frame (the banner's 80 blocks), for scale.
void displayTitleFrame(benchmark::State& state) {
  StateCell cell{initialState(seedGenerator(1), true, 0)};
  bindStateCell(cell);
  test::resetFakeGlut();
  test::fakeGlut().recording = false;
  for (auto _ : state) display();
  test::resetFakeGlut();
}
BENCHMARK(displayTitleFrame);

}  // namespace
}  // namespace caveworld

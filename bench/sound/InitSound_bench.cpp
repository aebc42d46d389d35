// Times init_sound (device open, both sound files loaded, music started) with the generated
// files; release_sound is left out of the figure. Without a sound card it uses SDL's dummy
// driver unless SDL_AUDIODRIVER names another.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "sound/Musicwrapper.h"

namespace {

void InitSound(benchmark::State& state) {
  for (auto _ : state) {
    caveworld::init_sound();
    state.PauseTiming();
    caveworld::release_sound();
    state.ResumeTiming();
  }
}
BENCHMARK(InitSound)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

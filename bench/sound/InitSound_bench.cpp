// Times init_sound (device open, both sound files loaded, music started) with the generated
// files; release_sound is left out of the figure. Without a sound card it uses SDL's dummy
// driver unless SDL_AUDIODRIVER names another.
//
// The sound layer opens ../Resources/Sound from the working directory, as the game does from its
// bin/ folder, so the benchmark moves into its own folder (this build's bin/) first, wherever it
// was started. A start that fails is quicker than one that works and would read as a fast start:
// an untimed start comes first, and if the sound layer reports any failure nothing is timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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

// Into the folder that holds this program, read from /proc/self/exe.
bool enterOwnFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) std::filesystem::current_path(exe.parent_path(), error);
  if (!error) return true;
  std::fprintf(stderr, "sound_bench: cannot move into its own folder: %s\n",
               error.message().c_str());
  return false;
}

// One untimed start and release, returning what they wrote on stderr (nothing if that could not
// be caught). The sound layer reports each failure there, with one line starting "caveworld:",
// and with no other result.
std::optional<std::string> trialStart() {
  std::fflush(stderr);
  std::FILE* log = std::tmpfile();
  if (log == nullptr) return std::nullopt;
  const int saved = dup(STDERR_FILENO);
  if (saved == -1 || dup2(fileno(log), STDERR_FILENO) == -1) {
    std::fclose(log);
    return std::nullopt;
  }
  caveworld::init_sound();
  caveworld::release_sound();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(log);
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) text += static_cast<char>(c);
  std::fclose(log);
  return text;
}

bool soundStarts() {
  const std::optional<std::string> said = trialStart();
  if (!said) {
    std::perror("sound_bench: cannot catch the trial start's messages");
    return false;
  }
  std::fputs(said->c_str(), stderr);  // SDL's own lines, and the layer's if it failed
  if (!said->starts_with("caveworld:") && said->find("\ncaveworld:") == std::string::npos)
    return true;
  std::fprintf(stderr,
               "sound_bench: the game's sound does not start in %s, the benchmark's own folder, "
               "which a build lays out beside Resources/Sound (see above); nothing timed\n",
               std::filesystem::current_path().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!enterOwnFolder() || !soundStarts()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Looping music from a tracker module, decoded by libopenmpt and rendered into whatever output
// format the mixer opened. What a module is, libopenmpt alone decides: it probes each of its
// loaders on the bytes and never falls through to an unrelated one. Not a mixer: the crash
// sound is mixed over this by SDL_mixer's channels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/OutputFormat.h"

struct openmpt_module;

namespace caveworld::audio {

struct ModuleDeleter {
  void operator()(openmpt_module* module) const;
};
using ModulePtr = std::unique_ptr<openmpt_module, ModuleDeleter>;

struct LoadedModule {
  ModulePtr module;     // set to loop for ever; null if the bytes are not a module
  std::string problem;  // libopenmpt's reason when they are not
};

// Loads a module from a whole file in memory; the bytes may go once it returns. libopenmpt's
// log messages are dropped: it warns about every oddity of a file, and its reason for refusing
// one comes back in `problem`.
LoadedModule loadLoopingModule(const std::vector<std::uint8_t>& bytes);

// A module rendered into one output format, in blocks that need no allocation on the audio
// thread. Rendered as 16-bit stereo at the output rate (libopenmpt resamples as it mixes) and
// converted by SDL when the output wants another sample format or channel layout.
class ModuleStream {
 public:
  ModuleStream(ModulePtr module, const OutputFormat& output);
  // Empty if the stream can render into its output format, else why not.
  const std::string& problem() const { return problem_; }
  // Back to the start of the tune.
  void restart();
  // Fills `bytes` bytes of output (whole frames) with the music. Anything libopenmpt does not
  // render is left as it was (the mixer hands over silence).
  void render(std::uint8_t* stream, int bytes);
  // The form Mix_HookMusic calls, with the stream as its user data.
  static void SDLCALL hook(void* stream, Uint8* out, int bytes);

 private:
  static constexpr std::size_t blockFrames = 1024;
  static constexpr int renderedFrameBytes = 2 * sizeof(std::int16_t);

  ModulePtr module_;
  OutputFormat output_;
  int outputFrameBytes_ = 0;
  SDL_AudioCVT conversion_{};
  bool converts_ = false;
  std::vector<std::uint8_t> block_;  // one rendered block, with room for its conversion
  std::string problem_;
};

}  // namespace caveworld::audio

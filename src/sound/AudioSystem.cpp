// The sound system on SDL2_mixer. The music is a module that libopenmpt renders into SDL_mixer's
// music hook, a stream of its own beside the mixer's sample channels, so a system of N voices
// is the music stream plus N - 1 mixing channels for one-shot chunks.
#include "sound/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "sound/ModuleMusic.h"
#include "sound/SoundFile.h"
#include "sound/WavHeader.h"

namespace caveworld::audio {

namespace {

struct FreeChunk {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;

// The music is rendered on the audio thread while it is hooked into the mix. Unhooking takes
// the audio lock, so once it returns no render is running or will run: only then may the
// module go.
struct LoopingMusic {
  explicit LoopingMusic(ModuleStream stream) : stream(std::move(stream)) {}
  LoopingMusic(const LoopingMusic&) = delete;
  LoopingMusic& operator=(const LoopingMusic&) = delete;
  ~LoopingMusic() {
    if (Mix_GetMusicHookData() == &stream) Mix_HookMusic(nullptr, nullptr);
  }
  ModuleStream stream;
};

}  // namespace

struct System {
  bool audioSubsystem = false;  // SDL's audio subsystem is initialised by us
  bool open = false;            // the mixer holds the output device
  // For each mixing channel, the number of the play call that last started a sound on it.
  // SDL_mixer's own "oldest" compares millisecond start times, which tie for quick calls.
  std::vector<unsigned long> startedBy;
  unsigned long plays = 0;
};

struct Sound {
  // A one-shot sound is decoded whole; the music has a fixed address for the audio thread.
  std::variant<std::unique_ptr<LoopingMusic>, ChunkPtr> playable;
};

namespace {

// CD rate, 16-bit stereo; 1024 frames a buffer keeps the delay from a crash to its sound
// near 23 ms.
constexpr int outputRate = 44100;
constexpr int outputChannels = 2;
constexpr int bufferFrames = 1024;

// A free mixing channel, or with every one busy the one whose sound started first: the newest
// sound matters more than the tail of the oldest. -1 if there are no mixing channels.
int freeOrEarliestChannel(const System& system) {
  const int available = Mix_GroupAvailable(-1);
  if (available != -1 || system.startedBy.empty()) return available;
  const auto earliest = std::min_element(system.startedBy.begin(), system.startedBy.end());
  return static_cast<int>(earliest - system.startedBy.begin());
}

SoundHandle unloadable(const char* path, const std::string& reason) {
  std::fprintf(stderr, "caveworld: no sound from %s: %s\n", path, reason.c_str());
  return nullptr;
}

// A stream over the bytes, which must outlive it; closed by the call it is handed to.
SDL_RWops* readFrom(const std::vector<std::uint8_t>& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

OutputFormat deviceFormat() {
  OutputFormat output;
  Mix_QuerySpec(&output.rate, &output.format, &output.channels);
  return output;
}

// SDL_mixer decodes a WAV whole and converts it to the output format: a long file at a low rate
// would take gigabytes. What it will take is worked out from the header, before anything is
// decoded. Empty if the sound is in bounds, or if SDL's loader will refuse the file with its own
// reason.
std::string decodedSizeProblem(const WavHeader& header) {
  return header.samples ? oneShotSizeProblem(*header.samples, deviceFormat()) : "";
}

// SDL_mixer 2.6 keeps the buffer it converted in, len_mult times the samples it was given: give
// back all but the chunk itself. The chunk's buffer comes from SDL's allocator and goes back to
// it in Mix_FreeChunk.
void keepOnlyTheChunk(Mix_Chunk& chunk) {
  if (chunk.allocated == 0 || chunk.abuf == nullptr || chunk.alen == 0) return;
  if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

// Rendered at the rate and in the layout the device really opened with: SDL_mixer may have
// been given another rate or channel count than it asked for.
SoundHandle loadMusic(const char* path, const std::vector<std::uint8_t>& file) {
  LoadedModule loaded = loadLoopingModule(file);
  if (loaded.module == nullptr) return unloadable(path, loaded.problem);
  auto music =
      std::make_unique<LoopingMusic>(ModuleStream(std::move(loaded.module), deviceFormat()));
  if (!music->stream.problem().empty()) return unloadable(path, music->stream.problem());
  return SoundHandle(new Sound{std::move(music)});
}

SoundHandle loadOneShot(const char* path, std::vector<std::uint8_t>& file) {
  // Anything else would go to SDL_mixer's music decoders, which render a tune that loops back
  // on itself for ever.
  if (!isRiffWave(file)) return unloadable(path, "not a WAV file");
  const WavHeader header = readWavHeader(file);
  // Streaming writers leave the data chunk claiming 4 GiB; other players play what is there.
  if (header.data) cutDataClaimToFile(file, *header.data);
  if (const std::string problem = decodedSizeProblem(header); !problem.empty()) {
    return unloadable(path, problem);
  }
  // The one decode.
  ChunkPtr chunk(Mix_LoadWAV_RW(readFrom(file), SDL_TRUE));
  if (chunk == nullptr) return unloadable(path, Mix_GetError());
  keepOnlyTheChunk(*chunk);
  return SoundHandle(new Sound{std::move(chunk)});
}

void closeDevice(System& system) {
  if (system.open) {
    // A music still hooked would be called by the next device the mixer opens.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();  // unloads the decoders that loading the sounds brought in
    system.open = false;
  }
  if (system.audioSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    system.audioSubsystem = false;
    // The game uses SDL for nothing else: with no subsystem left, let SDL free what it keeps
    // for the whole process too (its D-Bus connection, its hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

}  // namespace

void SystemDeleter::operator()(System* system) const {
  closeDevice(*system);
  delete system;
}

void SoundDeleter::operator()(Sound* sound) const {
  delete sound;  // freeing the music or a chunk stops it where it plays
}

SystemHandle createSystem() {
  return SystemHandle(new System{});
}

std::uint32_t version(const System* system) {
  if (system == nullptr) return 0;
  const SDL_version* linked = Mix_Linked_Version();
  return SDL_VERSIONNUM(linked->major, linked->minor, linked->patch);
}

void init(System* system, int voices) {
  if (system == nullptr || system->audioSubsystem) return;
  // The audio subsystem brings up SDL's event subsystem, which would otherwise take SIGINT and
  // SIGTERM to queue a quit event that the game never reads. And the crash sound's size is worked
  // out for SDL's WAV loader as its default hints have it read the file. SDL_Quit clears hints,
  // so these are set before every start; they override the environment because the game
  // depends on them.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  pinWavLoaderHints();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "caveworld: no sound: cannot open the audio device: %s\n", SDL_GetError());
    return;
  }
  system->audioSubsystem = true;
  if (Mix_OpenAudio(outputRate, AUDIO_S16SYS, outputChannels, bufferFrames) != 0) {
    std::fprintf(stderr, "caveworld: no sound: cannot open the audio device: %s\n", Mix_GetError());
    return;
  }
  system->open = true;
  const int channels = Mix_AllocateChannels(std::max(0, voices - 1));
  system->startedBy.assign(channels, 0);
}

SoundHandle createSound(System* system, const char* path, Mode mode) {
  if (system == nullptr || !system->open || path == nullptr) return nullptr;
  SoundFile file = readSoundFile(path);
  if (!file.problem.empty()) return unloadable(path, file.problem);
  if (mode == Mode::LoopingMusic) return loadMusic(path, file.bytes);
  return loadOneShot(path, file.bytes);
}

int play(System* system, Sound* sound) {
  if (system == nullptr || !system->open || sound == nullptr) return noVoice;
  if (const auto* looping = std::get_if<std::unique_ptr<LoopingMusic>>(&sound->playable)) {
    ModuleStream& stream = (*looping)->stream;
    Mix_HookMusic(nullptr, nullptr);  // waits for a render that may be running
    stream.restart();
    Mix_HookMusic(ModuleStream::hook, &stream);
    return musicVoice;
  }
  Mix_Chunk* chunk = std::get<ChunkPtr>(sound->playable).get();
  const int channel = freeOrEarliestChannel(*system);
  if (channel == -1 || Mix_PlayChannel(channel, chunk, 0) == -1) return noVoice;
  system->startedBy[channel] = ++system->plays;
  return channel + 1;
}

void release(SoundHandle sound) {
  sound.reset();
}

void close(System* system) {
  if (system != nullptr) closeDevice(*system);
}

void release(SystemHandle system) {
  system.reset();
}

}  // namespace caveworld::audio

// A small sound system over SDL2_mixer with what the game asks of one: an output device with a
// fixed number of voices, sounds loaded whole from files (looping music or one-shot), playback
// that needs no further attention, and release. Not a general audio API.
//
// The system and each sound are owned by a handle; release() takes the handle and frees what it
// owns, and a handle dropped without release() frees it just the same. Every call accepts the
// null handles that a failed step leaves behind and then does nothing, so the game runs on
// silently. A failure to open the device or load a file is reported with one line on stderr,
// once, where it happens.
#pragma once

#include <cstdint>
#include <memory>

namespace caveworld::audio {

struct System;
struct Sound;

struct SystemDeleter {
  void operator()(System* system) const;
};
struct SoundDeleter {
  void operator()(Sound* sound) const;
};
using SystemHandle = std::unique_ptr<System, SystemDeleter>;
using SoundHandle = std::unique_ptr<Sound, SoundDeleter>;

enum class Mode {
  LoopingMusic,  // plays on the music voice and loops until released
  OneShot,       // plays once on a free voice
};

// Voices are numbered from 0: voice 0 is the music voice, the others play one-shot sounds.
inline constexpr int noVoice = -1;
inline constexpr int musicVoice = 0;

// Creates a system that holds no device yet.
SystemHandle createSystem();
// The mixer library's version as major * 1000 + minor * 100 + patch; 0 for a null system.
std::uint32_t version(const System* system);
// Opens the output device with `voices` voices in all: the music voice and voices - 1 for
// one-shot sounds.
void init(System* system, int voices);
// Loads the file at `path` whole: a regular file of at most 64 MiB; looping music must be a
// module that libopenmpt plays (XM, IT, S3M, MOD and the other tracker formats it knows), a
// one-shot sound a WAV file that decodes to at most 64 MiB in the output format (as its header
// tells, before it is decoded, once). A WAV data chunk plays as far as the file goes, whatever it
// claims. Null, after one line on stderr, if it cannot be read or decoded.
SoundHandle createSound(System* system, const char* path, Mode mode);
// Starts the sound from its beginning and returns its voice, or noVoice. A one-shot sound takes
// a free voice; when every one-shot voice is busy it takes over the one that started first.
int play(System* system, Sound* sound);
// Stops the sound wherever it plays and frees it.
void release(SoundHandle sound);
// Stops everything and gives the device back.
void close(System* system);
void release(SystemHandle system);

}  // namespace caveworld::audio

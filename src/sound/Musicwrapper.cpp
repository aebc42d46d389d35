// The game's three sound operations over the sound system: start the looping music and load
// the crash sound, play the crash sound, release everything. No result is passed on to the
// game: a failed step leaves a null handle that the later calls accept, and the game runs on.
#include "sound/Musicwrapper.h"

#include <cstdint>

#include "sound/AudioSystem.h"

namespace caveworld {

namespace {

// Owned by this layer from init_sound until release_sound; null before and after.
audio::System* audio_system = nullptr;
audio::Sound* audio_music = nullptr;
audio::Sound* audio_crash = nullptr;
std::uint32_t version = 0;      // stored, never read: any mixer version will do
int channel1 = audio::noVoice;  // the music's voice; never read
int channel2 = audio::noVoice;  // the latest crash sound's voice; never read
// Relative to the working directory: the game runs in bin/ beside Resources/.
const char* const musicpath = "../Resources/Sound/music.xm";
const char* const crashpath = "../Resources/Sound/crash.wav";

// At most three sounds at once: the music holds one voice, leaving two for crash sounds.
constexpr int voices = 3;

}  // namespace

void init_sound() {
  audio_system = audio::createSystem();
  version = audio::version(audio_system);
  audio::init(audio_system, voices);
  audio_music = audio::createSound(audio_system, musicpath, audio::Mode::LoopingMusic);
  audio_crash = audio::createSound(audio_system, crashpath, audio::Mode::OneShot);
  channel1 = audio::play(audio_system, audio_music);
}

void play_crash() {
  channel2 = audio::play(audio_system, audio_crash);
}

// Freeing a sound stops it where it plays; the handles go back to null so that a second
// release, or one without init_sound, does nothing.
void release_sound() {
  audio::release(audio_crash);
  audio_crash = nullptr;
  audio::release(audio_music);
  audio_music = nullptr;
  audio::close(audio_system);
  audio::release(audio_system);
  audio_system = nullptr;
}

}  // namespace caveworld

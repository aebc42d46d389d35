// The game's three sound operations over the sound system: start the looping music and load
// the crash sound, play the crash sound, release everything. No result is passed on to the
// game: a failed step leaves a null handle that the later calls accept, and the game runs on.
#include "sound/Musicwrapper.h"

#include <cstdint>
#include <utility>

#include "sound/AudioSystem.h"

namespace caveworld {

namespace {

// Owned by this layer from init_sound until release_sound; null before and after. Declared in
// this order so that, should the process end without release_sound, the sounds go before the
// system that plays them.
audio::SystemHandle audio_system;
audio::SoundHandle audio_music;
audio::SoundHandle audio_crash;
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
  version = audio::version(audio_system.get());
  audio::init(audio_system.get(), voices);
  audio_music = audio::createSound(audio_system.get(), musicpath, audio::Mode::LoopingMusic);
  audio_crash = audio::createSound(audio_system.get(), crashpath, audio::Mode::OneShot);
  channel1 = audio::play(audio_system.get(), audio_music.get());
}

void play_crash() {
  channel2 = audio::play(audio_system.get(), audio_crash.get());
}

// Freeing a sound stops it where it plays. Each handle is moved out, leaving null behind, so
// that a second release, or one without init_sound, does nothing.
void release_sound() {
  audio::release(std::move(audio_crash));
  audio::release(std::move(audio_music));
  audio::close(audio_system.get());
  audio::release(std::move(audio_system));
}

}  // namespace caveworld

// The sound system's own rules beneath the three game operations: how one-shot sounds share the
// voices, and a failed device that later calls step around.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "SoundTestSupport.h"
#include "sound/AudioSystem.h"

namespace caveworld {
namespace {

const std::string crashFile = (test::generatedSoundDir() / "crash.wav").string();
const std::string musicFile = (test::generatedSoundDir() / "music.xm").string();

// The game's two sounds on a system of three voices, as init_sound sets them up. The system is
// declared first, so that it goes last.
struct GameSounds {
  audio::SystemHandle system = audio::createSystem();
  audio::SoundHandle music;
  audio::SoundHandle crash;

  GameSounds() {
    audio::init(system.get(), 3);
    music = audio::createSound(system.get(), musicFile.c_str(), audio::Mode::LoopingMusic);
    crash = audio::createSound(system.get(), crashFile.c_str(), audio::Mode::OneShot);
  }
};

TEST(AudioSystem, OneShotTakesOverTheEarliestVoiceWhenEveryVoiceIsBusy) {
  test::AudioDriver driver("dummy");
  GameSounds game;
  auto& [system, music, crash] = game;
  ASSERT_NE(music, nullptr);
  ASSERT_NE(crash, nullptr);

  EXPECT_EQ(audio::play(system.get(), music.get()), audio::musicVoice);
  const int first = audio::play(system.get(), crash.get());
  const int second = audio::play(system.get(), crash.get());
  // The crash sound lasts far longer than this.
  const int third = audio::play(system.get(), crash.get());
  EXPECT_NE(first, audio::noVoice);
  EXPECT_NE(second, audio::noVoice);
  EXPECT_NE(first, second);
  EXPECT_EQ(third, first);
  EXPECT_EQ(Mix_Playing(-1), 2) << "two voices for one-shot sounds";
  EXPECT_NE(Mix_GetMusicHookData(), nullptr) << "the music is not in the mix";

  audio::release(std::move(crash));
  audio::release(std::move(music));
  audio::close(system.get());
  audio::release(std::move(system));
}

TEST(AudioSystem, FailedDeviceIsReportedOnceAndLeavesEveryLaterCallHarmless) {
  test::AudioDriver driver("no-such-driver");
  test::StderrCapture captured;
  audio::SystemHandle system = audio::createSystem();
  audio::init(system.get(), 3);
  audio::SoundHandle crash =
      audio::createSound(system.get(), crashFile.c_str(), audio::Mode::OneShot);
  EXPECT_EQ(crash, nullptr);
  EXPECT_EQ(audio::play(system.get(), crash.get()), audio::noVoice);
  audio::release(std::move(crash));
  audio::close(system.get());
  audio::close(system.get());
  audio::release(std::move(system));
  const auto lines = captured.linesStartingWith("caveworld:");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no-such-driver"), std::string::npos) << "SDL's reason is kept";
}

// A handle let go of without release frees what it holds: the sounds stop and the device is
// given back, as release_sound would.
TEST(AudioSystem, DroppedHandlesStopTheirSoundsAndGiveTheDeviceBack) {
  test::AudioDriver driver("dummy");
  {
    GameSounds game;
    audio::play(game.system.get(), game.music.get());
    audio::play(game.system.get(), game.crash.get());
    ASSERT_NE(Mix_GetMusicHookData(), nullptr) << "the music is not in the mix";
    ASSERT_EQ(Mix_Playing(-1), 1);
    { const audio::SoundHandle dropped = std::move(game.crash); }
    EXPECT_EQ(Mix_Playing(-1), 0) << "the crash sound plays on after its handle went";
    EXPECT_NE(Mix_GetMusicHookData(), nullptr) << "the music stopped with the crash sound";
    { const audio::SoundHandle dropped = std::move(game.music); }
    EXPECT_EQ(Mix_GetMusicHookData(), nullptr) << "the music plays on after its handle went";
  }
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device is still open";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "SDL is still up";
}

}  // namespace
}  // namespace caveworld

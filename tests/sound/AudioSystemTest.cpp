// The sound system's own rules beneath the three game operations: how one-shot sounds share the
// voices, and a failed device that later calls step around.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "SoundTestSupport.h"
#include "sound/AudioSystem.h"

namespace caveworld {
namespace {

const std::string crashFile = (test::generatedSoundDir() / "crash.wav").string();
const std::string musicFile = (test::generatedSoundDir() / "music.xm").string();

TEST(AudioSystem, OneShotTakesOverTheEarliestVoiceWhenEveryVoiceIsBusy) {
  test::AudioDriver driver("dummy");
  audio::System* system = audio::createSystem();
  audio::init(system, 3);
  audio::Sound* music = audio::createSound(system, musicFile.c_str(), audio::Mode::LoopingMusic);
  audio::Sound* crash = audio::createSound(system, crashFile.c_str(), audio::Mode::OneShot);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(crash, nullptr);

  EXPECT_EQ(audio::play(system, music), audio::musicVoice);
  const int first = audio::play(system, crash);
  const int second = audio::play(system, crash);
  const int third = audio::play(system, crash);  // the crash sound lasts far longer than this
  EXPECT_NE(first, audio::noVoice);
  EXPECT_NE(second, audio::noVoice);
  EXPECT_NE(first, second);
  EXPECT_EQ(third, first);
  EXPECT_EQ(Mix_Playing(-1), 2) << "two voices for one-shot sounds";
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  audio::release(crash);
  audio::release(music);
  audio::close(system);
  audio::release(system);
}

TEST(AudioSystem, FailedDeviceIsReportedOnceAndLeavesEveryLaterCallHarmless) {
  test::AudioDriver driver("no-such-driver");
  test::StderrCapture captured;
  audio::System* system = audio::createSystem();
  audio::init(system, 3);
  audio::Sound* crash = audio::createSound(system, crashFile.c_str(), audio::Mode::OneShot);
  EXPECT_EQ(crash, nullptr);
  EXPECT_EQ(audio::play(system, crash), audio::noVoice);
  audio::release(crash);
  audio::close(system);
  audio::close(system);
  audio::release(system);
  const auto lines = captured.linesStartingWith("caveworld:");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no-such-driver"), std::string::npos) << "SDL's reason is kept";
}

}  // namespace
}  // namespace caveworld

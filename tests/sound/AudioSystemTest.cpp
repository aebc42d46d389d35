// The sound system's own rules beneath the three game operations: how one-shot sounds share the
// voices, a failed device that later calls step around, and what loading a WAV takes of SDL's
// memory.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "SoundTestSupport.h"
#include "WavFiles.h"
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

// ---- loading a one-shot WAV ----------------------------------------------------------------

struct LoadCase {
  const char* name;
  test::WavFormat format;
  std::uint32_t held;       // bytes of samples in the file (zeros)
  std::uint32_t dataClaim;  // what the data chunk's length says
  std::uint32_t fmtClaim;   // what the fmt chunk's length says; 0 for its true length
  const char* refusal;      // found in the one line on stderr; null when the sound loads
  // What SDL is asked for while the sound loads: its largest block, and the blocks at least as
  // large as the samples in the file (each read, decode or conversion of them is one).
  std::size_t largestAtMost;
  int sampleSizedBlocks;
  std::size_t kept;  // SDL's memory still held once loaded: the chunk in the output format
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

std::string headerOf(const LoadCase& c) {
  if (c.fmtClaim == 0) return test::wavHeader(c.format, c.dataClaim);
  const std::string fmtBody = test::fmtChunk(c.format).substr(8);
  return test::riffWave(test::chunkHeader("fmt ", c.fmtClaim) + fmtBody +
                        test::chunkHeader("data", c.dataClaim));
}

class OneShotLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(OneShotLoading, TakesOfSdlNoMoreThanTheSoundNeeds) {
  const LoadCase& c = GetParam();
  test::GameFolder folder;
  const std::string header = headerOf(c);
  folder.write("crash.wav", header);
  folder.extendTo("crash.wav", header.size() + c.held);
  const std::string path = (folder.soundDir() / "crash.wav").string();
  test::AudioDriver driver("dummy");
  audio::SystemHandle system = audio::createSystem();
  audio::init(system.get(), 3);
  test::StderrCapture captured;
  audio::SoundHandle sound;
  std::size_t largest = 0, held = 0;
  int sampleSized = 0;
  {
    const test::SdlAllocations allocations(c.held);
    sound = audio::createSound(system.get(), path.c_str(), audio::Mode::OneShot);
    largest = allocations.largest();
    sampleSized = allocations.bigBlocks();
    held = allocations.held();
  }
  const auto lines = captured.linesStartingWith("caveworld:");

  if (c.refusal == nullptr) {
    EXPECT_NE(sound, nullptr);
    EXPECT_EQ(lines.size(), 0u);
  } else {
    EXPECT_EQ(sound, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
  }
  EXPECT_LE(largest, c.largestAtMost);
  EXPECT_EQ(sampleSized, c.sampleSizedBlocks);
  // Beside the samples, SDL_mixer keeps the chunk's own few bytes.
  EXPECT_GE(held, c.kept);
  EXPECT_LE(held, c.kept + 1024);
}

constexpr std::size_t MiB = std::size_t{1} << 20;
const test::WavFormat s16Stereo44kHz{test::WavEncoding::Pcm, 2, 44100, 16};
const test::WavFormat u8Mono4kHz{test::WavEncoding::Pcm, 1, 4000, 8};
const test::WavFormat imaAdpcmMono22kHz{test::WavEncoding::ImaAdpcm, 1, 22050, 4, 1024};

INSTANTIATE_TEST_SUITE_P(
    AudioSystem, OneShotLoading,
    ::testing::Values(
        // Already in the output format: one read of the samples, and they are the chunk.
        LoadCase{"DecodesOnce", s16Stereo44kHz, 2 * MiB, 2 * MiB, 0, nullptr, 2 * MiB, 1, 2 * MiB},
        // A streaming writer's data chunk, which claims 4 GiB: the file's 8 KiB are read.
        LoadCase{"ReadsWhatALyingDataChunkHolds", s16Stereo44kHz, 8192, 0xFFFFFFFF, 0, nullptr,
                 8192, 1, 8192},
        // SDL reads at most 1046 bytes of a fmt chunk; this one claims 4 GiB, so the data chunk
        // lies beyond its claim and SDL finds none.
        LoadCase{"RefusesALyingFmtChunk", s16Stereo44kHz, 8192, 8192, 0xFFFFFFF0,
                 "Missing data chunk", 8192, 0, 0},
        // 60 MiB of IMA ADPCM decodes to 239 MiB of mono at 22.05 kHz, 956 MiB in the output
        // format: refused from its header, with nothing decoded.
        LoadCase{"RefusesSixtyMebibytesOfAdpcmUndecoded", imaAdpcmMono22kHz, 60 * MiB, 60 * MiB, 0,
                 "larger than 64 MiB once decoded", 64 * 1024, 0, 0},
        // 1 MiB of 8-bit mono at 4 kHz: 1048576 frames, 11560550 at 44.1 kHz, of 4 bytes each.
        // SDL_mixer converts it in a buffer 192 times the samples (32-bit float, stereo, a
        // resampler that wants 12 times the room and as much again), and keeps only the chunk.
        LoadCase{"KeepsWhatALowRateFileDecodesTo", u8Mono4kHz, MiB, MiB, 0, nullptr, 192 * MiB, 2,
                 11560550 * 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The header is read as SDL's loader reads a file with its default hints and its own limit on
// chunks; the environment can set others.
struct EnvironmentCase {
  const char* name;
  const char* variable;
  const char* value;
  std::string chunksBeforeFmt;
  bool riffLengthUnknown;  // 0, as streaming writers leave it
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) {
  *os << c.name;
}

class WavLoaderEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(WavLoaderEnvironment, ReadsTheFileAsTheHeaderCheckDid) {
  const EnvironmentCase& c = GetParam();
  // 8 KiB of samples in a data chunk that claims 4 GiB.
  const std::string chunks = c.chunksBeforeFmt + test::fmtChunk(s16Stereo44kHz) +
                             test::chunkHeader("data", 0xFFFFFFFF) + std::string(8192, '\0');
  const std::string file = c.riffLengthUnknown ? test::riffWave(chunks, 0) : test::riffWave(chunks);
  test::GameFolder folder;
  folder.write("crash.wav", file);
  const std::string path = (folder.soundDir() / "crash.wav").string();
  test::AudioDriver driver("dummy");
  setenv(c.variable, c.value, 1);
  audio::SystemHandle system = audio::createSystem();
  audio::init(system.get(), 3);
  std::size_t largest = 0;
  audio::SoundHandle sound;
  {
    const test::SdlAllocations allocations(file.size());
    sound = audio::createSound(system.get(), path.c_str(), audio::Mode::OneShot);
    largest = allocations.largest();
  }
  unsetenv(c.variable);
  EXPECT_NE(sound, nullptr);
  EXPECT_LE(largest, file.size());
}

std::string junkChunks(int count) {
  std::string chunks;
  for (int i = 0; i < count; ++i) chunks += test::chunk("JUNK", "");
  return chunks;
}

INSTANTIATE_TEST_SUITE_P(
    AudioSystem, WavLoaderEnvironment,
    ::testing::Values(
        // Forced to trust it, SDL would take a RIFF length of 0 to end the file at once.
        EnvironmentCase{"RiffLengthForced", "SDL_WAVE_RIFF_CHUNK_SIZE", "force", "", true},
        // Past SDL's usual 10000 chunks: the data chunk is still found, and its claim cut.
        EnvironmentCase{"ChunkLimitRaised", "SDL_WAVE_CHUNK_LIMIT", "20000", junkChunks(10000),
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace caveworld

// The game's own sound files as the build wrote them: the crash sound is the WAV its header
// declares and dies away; the music is a module that the game's loader takes, at the length it
// was composed.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Crash.h"
#include "SoundTestSupport.h"
#include "Tune.h"
#include "sound/ModuleMusic.h"

namespace caveworld {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector, which
// the size checks in the tests then reject.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, as WAV stores its fields: bytes 10 00 00 00 give 16. The top byte is widened
// first so shifting it by 24 cannot overflow int, and at() throws on a short buffer.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 |
         static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
// Four bytes as text with no bounds check: callers assert the size first, and the last tag read
// ends at byte 40 of the asserted 44.
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

// Expects the plain 44-byte layout, with the fmt chunk at 12 and the data chunk at 36, and nothing
// after the data.
TEST(GeneratedFiles, CrashWavIsThePcmItsHeaderDeclares) {
  const auto wav = readBytes(test::generatedSoundDir() / "crash.wav");
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(tag(wav, 0), "RIFF");
  EXPECT_EQ(le32(wav, 4), wav.size() - 8) << "RIFF size";
  EXPECT_EQ(tag(wav, 8), "WAVE");
  EXPECT_EQ(tag(wav, 12), "fmt ");
  EXPECT_EQ(le32(wav, 16), 16u);
  EXPECT_EQ(le16(wav, 20), 1) << "integer PCM";
  const std::uint16_t channels = le16(wav, 22);
  const std::uint32_t rate = le32(wav, 24);
  const std::uint16_t bits = le16(wav, 34);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(rate, 44100u);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(le16(wav, 32), channels * bits / 8) << "block align";
  EXPECT_EQ(le32(wav, 28), rate * channels * bits / 8) << "bytes per second";
  EXPECT_EQ(tag(wav, 36), "data");
  EXPECT_EQ(le32(wav, 40), wav.size() - 44) << "data size";
  // Mono 16-bit, so 88200 data bytes are 44100 samples, one second at 44.1 kHz.
  EXPECT_NEAR((wav.size() - 44) / 2.0 / rate, soundgen::crashSeconds, 0.001);
}

TEST(GeneratedFiles, CrashSoundDiesAwayWithoutClippingOrClick) {
  const std::vector<int> s = test::monoWavSamples(test::generatedSoundDir() / "crash.wav");
  // A tenth of a second at 44.1 kHz. Each whole tenth must be quieter than the one before; a
  // trailing partial tenth is never measured.
  const std::size_t tenth = 4410;
  ASSERT_GE(s.size(), 5 * tenth);
  double previous = test::rms(s, 0, tenth);
  EXPECT_GT(previous, 3000.0) << "a crash should be heard over the music";
  for (std::size_t at = tenth; at + tenth <= s.size(); at += tenth) {
    const double now = test::rms(s, at, tenth);
    EXPECT_LT(now, previous) << "louder again at " << at;
    previous = now;
  }
  EXPECT_LT(previous, test::rms(s, 0, tenth) / 10);
  // Full scale counts as clipped: every sample must stay strictly inside ±32767.
  for (int v : s) ASSERT_LT(std::abs(v), 32767) << "clipped";
  EXPECT_EQ(s.back(), 0) << "the sound stops with a click";
}

TEST(GeneratedFiles, MusicLoadsAsAModuleOfItsComposedLength) {
  const audio::LoadedModule music =
      audio::loadLoopingModule(readBytes(test::generatedSoundDir() / "music.xm"));
  // A null module carries the loader's reason in problem, which is printed on failure.
  ASSERT_NE(music.module, nullptr) << music.problem;
  const char* type = openmpt_module_get_metadata(music.module.get(), "type");
  EXPECT_STREQ(type, "xm");
  // The metadata string comes from libopenmpt and goes back through openmpt_free_string.
  openmpt_free_string(type);
  EXPECT_NEAR(openmpt_module_get_duration_seconds(music.module.get()),
              soundgen::playingSeconds(soundgen::caveTune()), 0.001);
}

}  // namespace
}  // namespace caveworld

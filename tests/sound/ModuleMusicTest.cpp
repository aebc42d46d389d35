// The music as the mixer's hook renders it, called here directly and faster than real time: the
// game's tune and a module kind once refused both sound, the tune loops, and any output format
// the mixer may open gets whole frames of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BadSoundFiles.h"
#include "SoundTestSupport.h"
#include "Tune.h"
#include "sound/ModuleMusic.h"

namespace caveworld {
namespace {

using audio::OutputFormat;

std::vector<std::uint8_t> gameTune() {
  std::ifstream in(test::generatedSoundDir() / "music.xm", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// Renders `frames` frames as the mixer's hook would, a device buffer of 1024 frames at a time,
// with a guard after each buffer that must stay as it was.
std::vector<std::uint8_t> renderLikeTheHook(audio::ModuleStream& stream, const OutputFormat& out,
                                            std::size_t frames) {
  const std::size_t frameBytes = SDL_AUDIO_BITSIZE(out.format) / 8 * out.channels;
  constexpr std::size_t bufferFrames = 1024;
  constexpr std::size_t guardBytes = 64;
  std::vector<std::uint8_t> all;
  std::vector<std::uint8_t> buffer(bufferFrames * frameBytes + guardBytes);
  for (std::size_t done = 0; done < frames; done += bufferFrames) {
    std::fill(buffer.begin(), buffer.end(), 0xA5);
    std::fill_n(buffer.begin(), bufferFrames * frameBytes, 0);  // the mixer hands over silence
    audio::ModuleStream::hook(&stream, buffer.data(), static_cast<int>(bufferFrames * frameBytes));
    for (std::size_t i = bufferFrames * frameBytes; i < buffer.size(); ++i) {
      if (buffer[i] != 0xA5) {
        ADD_FAILURE() << "written past the buffer's end";
        return all;
      }
    }
    all.insert(all.end(), buffer.begin(), buffer.begin() + bufferFrames * frameBytes);
  }
  return all;
}

// The first channel of 16-bit or float output, as 16-bit sample values.
std::vector<int> firstChannel(const std::vector<std::uint8_t>& bytes, const OutputFormat& out) {
  const std::size_t sampleBytes = SDL_AUDIO_BITSIZE(out.format) / 8;
  std::vector<int> samples;
  for (std::size_t at = 0; at + sampleBytes <= bytes.size(); at += sampleBytes * out.channels) {
    if (SDL_AUDIO_ISFLOAT(out.format)) {
      float v;
      std::memcpy(&v, bytes.data() + at, sizeof v);
      samples.push_back(static_cast<int>(v * 32768.0f));
    } else {
      std::int16_t v;
      std::memcpy(&v, bytes.data() + at, sizeof v);
      samples.push_back(v);
    }
  }
  return samples;
}

audio::ModuleStream streamOf(const std::vector<std::uint8_t>& file, const OutputFormat& out) {
  audio::LoadedModule loaded = audio::loadLoopingModule(file);
  EXPECT_EQ(loaded.problem, "");
  return audio::ModuleStream(std::move(loaded.module), out);
}

constexpr OutputFormat cdStereo{44100, AUDIO_S16SYS, 2};

TEST(ModuleMusic, GameTuneSoundsThroughItsEndAndLoopsFromItsStart) {
  const double tuneSeconds = soundgen::playingSeconds(soundgen::caveTune());
  ASSERT_NEAR(tuneSeconds, 7.68, 1e-9);
  const auto frames = [](double s) { return static_cast<std::size_t>(s * cdStereo.rate); };
  audio::ModuleStream stream = streamOf(gameTune(), cdStereo);
  ASSERT_EQ(stream.problem(), "");
  const std::vector<int> out =
      firstChannel(renderLikeTheHook(stream, cdStereo, frames(2.2 * tuneSeconds)), cdStereo);
  ASSERT_GE(out.size(), frames(2.2 * tuneSeconds));

  // No quarter second of silence, through the tune's end and well into its second round.
  for (std::size_t at = 0; at + frames(0.25) <= frames(2.2 * tuneSeconds); at += frames(0.25)) {
    EXPECT_GT(test::rms(out, at, frames(0.25)), 500.0) << "silence at " << at << " frames";
  }
  // The second round is the first again.
  EXPECT_GT(test::correlation(out, 0, out, frames(tuneSeconds), frames(2.0)), 0.99);
}

TEST(ModuleMusic, ModuleKindsTheGameOnceRefusedPlay) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  const Case cases[] = {
      {"the game's tune (XM)", gameTune()},
      {"six-channel MOD tagged FLT6", bytesOf(test::flt6Mod())},
  };
  for (const Case& c : cases) {
    audio::LoadedModule loaded = audio::loadLoopingModule(c.file);
    ASSERT_NE(loaded.module, nullptr) << c.name << ": " << loaded.problem;
    audio::ModuleStream stream(std::move(loaded.module), cdStereo);
    const std::vector<int> out =
        firstChannel(renderLikeTheHook(stream, cdStereo, cdStereo.rate), cdStereo);
    EXPECT_GT(test::rms(out, 0, out.size()), 500.0) << c.name;
  }
}

// SDL_mixer may open the device at another rate or with other channels than it asked for.
TEST(ModuleMusic, FillsWhateverFormatTheDeviceOpened) {
  const OutputFormat formats[] = {
      {48000, AUDIO_S16SYS, 2}, {22050, AUDIO_S16SYS, 1}, {44100, AUDIO_S16SYS, 6},
      {44100, AUDIO_F32SYS, 2}, {96000, AUDIO_F32SYS, 4},
  };
  const std::vector<std::uint8_t> tune = gameTune();
  audio::ModuleStream reference = streamOf(tune, cdStereo);
  const std::vector<int> heard =
      firstChannel(renderLikeTheHook(reference, cdStereo, cdStereo.rate), cdStereo);
  const double loudness = test::rms(heard, 0, heard.size());
  ASSERT_GT(loudness, 500.0);
  for (const OutputFormat& out : formats) {
    const std::string name = std::to_string(out.rate) + " Hz, " +
                             std::to_string(SDL_AUDIO_BITSIZE(out.format)) + " bits, " +
                             std::to_string(out.channels) + " channels";
    audio::ModuleStream stream = streamOf(tune, out);
    ASSERT_EQ(stream.problem(), "") << name;
    const std::vector<int> first =
        firstChannel(renderLikeTheHook(stream, out, static_cast<std::size_t>(out.rate)), out);
    const double level = test::rms(first, 0, first.size());
    EXPECT_GT(level, loudness / 2) << name;
    EXPECT_LT(level, loudness * 2) << name;
  }
}

}  // namespace
}  // namespace caveworld

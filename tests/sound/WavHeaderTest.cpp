// The size worked out from a WAV file's header against what SDL_mixer really makes of the file:
// the length of its Mix_Chunk in the game's output format, over every encoding SDL's loader
// takes, rates from 1 Hz up, channel counts from 1 to 8, and the chunk layouts files come in.
// Exact for every file SDL_mixer loads: each step of SDL's arithmetic is an integer one.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "WavFiles.h"
#include "sound/AudioSystem.h"
#include "sound/WavHeader.h"

namespace caveworld {
namespace {

using test::WavEncoding;
using test::WavFormat;

// How the chunks lie in the file.
enum class Layout {
  Plain,             // fmt, data
  ListBeforeFmt,     // a LIST chunk of odd length (so a pad byte) first
  FactSaysOneFrame,  // a fact chunk after fmt, which SDL ignores by default
  RiffLengthZero,    // a streaming writer's: the length left unknown
  DataClaimsMore,    // the data chunk claims 4 KiB more than the file holds
  FmtAfterData,      // which SDL refuses
  NoDataChunk,       // likewise
};

struct SizeCase {
  const char* name;
  WavFormat format;
  std::uint32_t dataBytes;
  Layout layout = Layout::Plain;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

std::string fileOf(const SizeCase& c) {
  std::string samples(c.dataBytes, '\0');
  for (std::size_t i = 0; i < samples.size(); i += 7) samples[i] = static_cast<char>(i / 7);
  // MS ADPCM blocks start with a predictor index per channel, which must name one of the seven.
  if (c.format.encoding == WavEncoding::MsAdpcm) {
    for (std::size_t i = 0; i < samples.size(); i += test::blockBytes(c.format)) {
      for (int ch = 0; ch < c.format.channels && i + ch < samples.size(); ++ch) samples[i + ch] = 3;
    }
  }
  const std::string fmt = test::fmtChunk(c.format);
  const std::string data = test::chunk("data", samples);
  switch (c.layout) {
    case Layout::Plain:
      return test::riffWave(fmt + data);
    case Layout::ListBeforeFmt:
      return test::riffWave(test::chunk("LIST", "INFOx") + fmt + data);
    case Layout::FactSaysOneFrame:
      return test::riffWave(fmt + test::chunk("fact", std::string("\1\0\0\0", 4)) + data);
    case Layout::RiffLengthZero:
      return test::riffWave(fmt + data, 0);
    case Layout::DataClaimsMore:
      return test::riffWave(fmt + test::chunkHeader("data", c.dataBytes + 4096) + samples);
    case Layout::FmtAfterData:
      return test::riffWave(data + fmt);
    case Layout::NoDataChunk:
      return test::riffWave(fmt);
  }
  return "";
}

WavFormat pcm(int bits, int channels, std::uint32_t rate) {
  return {WavEncoding::Pcm, channels, rate, bits};
}
WavFormat encoded(WavEncoding encoding, int bits, int channels, std::uint32_t rate) {
  return {encoding, channels, rate, bits};
}
WavFormat adpcm(WavEncoding encoding, int channels, std::uint32_t rate, std::uint16_t blockAlign,
                std::uint16_t samplesPerBlock = 0) {
  return {encoding, channels, rate, 4, blockAlign, samplesPerBlock};
}
WavFormat extensible(WavFormat format) {
  format.extensible = true;
  return format;
}

class WavSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WavSize, IsTheLengthOfSdlMixersChunk) {
  const SizeCase& c = GetParam();
  const std::string file = fileOf(c);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  test::AudioDriver driver("dummy");
  audio::SystemHandle system = audio::createSystem();
  audio::init(system.get(), 3);  // opens the output as the game does
  audio::OutputFormat output;
  ASSERT_EQ(Mix_QuerySpec(&output.rate, &output.format, &output.channels), 1);

  const audio::WavHeader header = audio::readWavHeader(bytes);
  const audio::MixerChunk predicted =
      header.samples ? audio::mixerChunk(*header.samples, output) : audio::MixerChunk{};
  Mix_Chunk* real =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE);
  const std::string refusal = real == nullptr ? Mix_GetError() : "";

  if (real == nullptr) {
    // Refused before its data chunk is read, or by the conversion, with SDL's reason.
    if (header.samples) {
      EXPECT_EQ(predicted.problem, refusal);
    }
  } else {
    ASSERT_TRUE(header.samples.has_value()) << "loads, but not by the header";
    EXPECT_EQ(predicted.problem, "");
    EXPECT_EQ(predicted.bytes, real->alen);
    Mix_FreeChunk(real);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WavHeader, WavSize,
    ::testing::Values(
        // Integer PCM: 8 bits (unsigned) to 32, at the output rate and at others.
        SizeCase{"U8Mono4kHz", pcm(8, 1, 4000), 4001},
        SizeCase{"U8Mono8kHz", pcm(8, 1, 8000), 12345},
        SizeCase{"U8Mono44kHz", pcm(8, 1, 44100), 10000},
        SizeCase{"S16StereoAtTheOutputRate", pcm(16, 2, 44100), 40000},
        SizeCase{"S16Mono44kHz", pcm(16, 1, 44100), 20002},
        SizeCase{"S16Stereo22kHz", pcm(16, 2, 22050), 40004},
        SizeCase{"S16Mono48kHz", pcm(16, 1, 48000), 30000},
        SizeCase{"S24Stereo48kHz", pcm(24, 2, 48000), 60000},
        SizeCase{"S24Mono96kHz", pcm(24, 1, 96000), 30003},
        SizeCase{"S32Stereo44kHz", pcm(32, 2, 44100), 40000},
        // Rates where a floating-point ratio would round a frame away, or where the resampler
        // stretches three frames into seconds.
        SizeCase{"S16Stereo41Hz", pcm(16, 2, 41), 41 * 4},
        SizeCase{"S16Stereo44099Hz", pcm(16, 2, 44099), 44099 * 4},
        SizeCase{"U8Mono7Hz", pcm(8, 1, 7), 20}, SizeCase{"U8Mono1Hz", pcm(8, 1, 1), 3},
        // A frame cut short at the end; channel counts SDL mixes down to stereo, where SDL_mixer's
        // frame mask is not a frame (3, 5, 6 and 7 channels).
        SizeCase{"S16StereoWithAPartFrame", pcm(16, 2, 44100), 4003},
        SizeCase{"S16ThreeChannelsWithAPartFrame", pcm(16, 3, 44100), 6007},
        SizeCase{"S16FiveChannels32kHz", pcm(16, 5, 32000), 10002},
        SizeCase{"S16SixChannels48kHz", pcm(16, 6, 48000), 12000},
        SizeCase{"U8SevenChannels11kHz", pcm(8, 7, 11025), 7007},
        SizeCase{"S16EightChannels44kHz", pcm(16, 8, 44100), 16000},
        SizeCase{"S16NineChannels", pcm(16, 9, 44100), 1800},  // more than SDL converts
        SizeCase{"S12Mono", pcm(12, 1, 44100), 1000},          // refused by the loader
        // IEEE float, A-law and mu-law.
        SizeCase{"FloatMono44kHz", encoded(WavEncoding::Float, 32, 1, 44100), 40000},
        SizeCase{"FloatStereo8kHz", encoded(WavEncoding::Float, 32, 2, 8000), 8000},
        SizeCase{"Float64Mono", encoded(WavEncoding::Float, 64, 1, 44100), 8000},  // refused
        SizeCase{"ALawMono8kHz", encoded(WavEncoding::ALaw, 8, 1, 8000), 8000},
        SizeCase{"ALawStereo44kHz", encoded(WavEncoding::ALaw, 8, 2, 44100), 8001},
        SizeCase{"MuLawMono8kHz", encoded(WavEncoding::MuLaw, 8, 1, 8000), 8000},
        SizeCase{"MuLawStereo22kHz", encoded(WavEncoding::MuLaw, 8, 2, 22050), 8000},
        // MS ADPCM: whole blocks, a block cut short, samples per block left for SDL to work out.
        SizeCase{"MsAdpcmMono22kHz", adpcm(WavEncoding::MsAdpcm, 1, 22050, 512), 512 * 20},
        SizeCase{"MsAdpcmMonoWithAPartBlock", adpcm(WavEncoding::MsAdpcm, 1, 22050, 512),
                 512 * 20 + 300},
        SizeCase{"MsAdpcmStereo44kHz", adpcm(WavEncoding::MsAdpcm, 2, 44100, 1024), 1024 * 9},
        SizeCase{"MsAdpcmSamplesPerBlockUnsaid", adpcm(WavEncoding::MsAdpcm, 1, 11025, 256, 0),
                 256 * 7},
        SizeCase{"MsAdpcmThreeChannels", adpcm(WavEncoding::MsAdpcm, 3, 44100, 1024), 1024},
        // IMA ADPCM: likewise, and a block too short for its samples, which SDL decodes to
        // nothing.
        SizeCase{"ImaAdpcmMono22kHz", adpcm(WavEncoding::ImaAdpcm, 1, 22050, 512), 512 * 20},
        SizeCase{"ImaAdpcmStereoWithAPartBlock", adpcm(WavEncoding::ImaAdpcm, 2, 44100, 1024),
                 1024 * 9 + 700},
        SizeCase{"ImaAdpcmFewerSamplesPerBlock", adpcm(WavEncoding::ImaAdpcm, 1, 8000, 256, 300),
                 256 * 10},
        SizeCase{"ImaAdpcmBlockTooShortForItsSamples",
                 adpcm(WavEncoding::ImaAdpcm, 2, 44100, 12, 5), 12 * 30},
        SizeCase{"ImaAdpcmThreeBits", {WavEncoding::ImaAdpcm, 1, 44100, 3, 1024}, 1024},
        // WAVE_FORMAT_EXTENSIBLE around PCM, float and IMA ADPCM (SDL refuses it around MS
        // ADPCM).
        SizeCase{"ExtensibleS24Stereo48kHz", extensible(pcm(24, 2, 48000)), 6000},
        SizeCase{"ExtensibleFloatStereo96kHz",
                 extensible(encoded(WavEncoding::Float, 32, 2, 96000)), 16000},
        SizeCase{"ExtensibleImaAdpcmMono8kHz",
                 extensible(adpcm(WavEncoding::ImaAdpcm, 1, 8000, 256)), 256 * 5},
        SizeCase{"ExtensibleMsAdpcm", extensible(adpcm(WavEncoding::MsAdpcm, 1, 8000, 256)), 256},
        // Chunk layouts.
        SizeCase{"ListChunkBeforeFmt", pcm(16, 1, 22050), 5000, Layout::ListBeforeFmt},
        SizeCase{"FactChunkSaysOneFrame", adpcm(WavEncoding::ImaAdpcm, 1, 22050, 512), 512 * 4,
                 Layout::FactSaysOneFrame},
        SizeCase{"RiffLengthZero", pcm(8, 1, 11025), 3000, Layout::RiffLengthZero},
        SizeCase{"DataChunkClaimsMore", pcm(16, 2, 32000), 3000, Layout::DataClaimsMore},
        SizeCase{"AdpcmDataChunkClaimsMore", adpcm(WavEncoding::MsAdpcm, 2, 22050, 512), 512 * 6,
                 Layout::DataClaimsMore},
        SizeCase{"FmtAfterData", pcm(16, 2, 44100), 400, Layout::FmtAfterData},
        SizeCase{"NoDataChunk", pcm(16, 2, 44100), 400, Layout::NoDataChunk}),
    [](const auto& info) { return std::string(info.param.name); });

// Which reason the game gives for samples it will not have SDL_mixer load, in the game's output
// format (44.1 kHz, 16-bit stereo) and in one a device might open with instead.
struct ProblemCase {
  const char* name;
  audio::LoadedSamples samples;
  audio::OutputFormat output;
  const char* problem;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
  *os << c.name;
}

class SizeProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(SizeProblem, IsTheFirstOneSdlMixerWouldMeet) {
  const ProblemCase& c = GetParam();
  EXPECT_EQ(audio::oneShotSizeProblem(c.samples, c.output), c.problem);
}

const audio::OutputFormat gameOutput{44100, AUDIO_S16SYS, 2};

INSTANTIATE_TEST_SUITE_P(
    WavHeader, SizeProblem,
    ::testing::Values(
        // 1 MiB of 8-bit mono at 4 kHz: 44 MiB at the output.
        ProblemCase{"InBounds", {AUDIO_U8, 1, 4000, 1u << 20}, gameOutput, ""},
        // 60 MiB of IMA ADPCM in 1024-byte blocks, mono at 22.05 kHz: 61440 blocks of 2041
        // frames, 956 MiB at the output. Its conversion would also overflow SDL_mixer's int.
        ProblemCase{"OverTheCap",
                    {AUDIO_S16SYS, 1, 22050, 61440u * 2041 * 2},
                    gameOutput,
                    "larger than 64 MiB once decoded"},
        ProblemCase{
            "NineChannels", {AUDIO_S16LSB, 9, 44100, 1800}, gameOutput, "Invalid source channels"},
        // 40 MiB of 8-bit mono at 44.1 kHz to 4 kHz with 8 channels: 58 MiB at the output, but
        // SDL_mixer would convert in a buffer of 64 times the samples: 2.5 GiB, past its int.
        ProblemCase{"WithinTheCapButPastSdlMixersInt",
                    {AUDIO_U8, 1, 44100, 40u << 20},
                    {4000, AUDIO_S16SYS, 8},
                    "too large for SDL_mixer to convert"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace caveworld

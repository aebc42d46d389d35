// SDL 2.26's WAV loader (src/audio/SDL_wave.c) and SDL_mixer 2.6's Mix_LoadWAV_RW on paper: the
// same chunk walk, the same checks of the fmt chunk, the same sample counts, the same integer
// steps through SDL's conversion. Each rule below is one of theirs; tests compare the result
// with what the libraries really make of the same files.
#include "sound/WavHeader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sound/SoundFile.h"

namespace caveworld::audio {

namespace {

constexpr std::uint16_t pcmTag = 0x0001;
constexpr std::uint16_t msAdpcmTag = 0x0002;
constexpr std::uint16_t floatTag = 0x0003;
constexpr std::uint16_t aLawTag = 0x0006;
constexpr std::uint16_t muLawTag = 0x0007;
constexpr std::uint16_t imaAdpcmTag = 0x0011;
constexpr std::uint16_t extensibleTag = 0xFFFE;

// The encodings SDL's loader decodes.
bool isKnownEncoding(std::uint16_t tag) {
  return tag == pcmTag || tag == msAdpcmTag || tag == floatTag || tag == aLawTag ||
         tag == muLawTag || tag == imaAdpcmTag;
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return le16(b, at) | std::uint32_t{le16(b, at + 2)} << 16;
}

// ---- the chunk walk ------------------------------------------------------------------------

struct Chunk {
  std::uint64_t position = 0;  // of its body
  std::uint32_t length = 0;
};

struct Walk {
  std::optional<Chunk> fmt;
  std::optional<Chunk> data;
  bool refused = false;  // SDL stops with an error
};

// SDL gives up after this many chunks, so that a corrupt file cannot keep it walking.
std::uint32_t chunkLimit() {
  unsigned count = 0;
  const char* setting = std::getenv("SDL_WAVE_CHUNK_LIMIT");
  if (setting != nullptr && std::sscanf(setting, "%u", &count) == 1) return count;
  return 10000;
}

// From the first chunk after the form type to the first fmt and data chunks, each chunk padded
// to an even length. A RIFF length of 0 is taken as unknown, and then SDL looks up to 4 GiB on.
// A chunk that reaches past the end of the file leaves SDL nowhere to seek to.
Walk walkChunks(const std::vector<std::uint8_t>& bytes) {
  const std::uint64_t size = bytes.size();
  const std::uint32_t riffLength = le32(bytes, 4);
  const std::uint64_t riffEnd = 8 + std::uint64_t{riffLength == 0 ? UINT32_MAX : riffLength};
  const std::uint32_t limit = chunkLimit();
  std::uint32_t count = 0;
  Walk walk;
  Chunk chunk{12, 0};
  for (;;) {
    const std::uint64_t next = chunk.position + chunk.length + (chunk.length & 1);
    if (riffEnd <= next) break;
    if (count++ >= limit || next > size) {
      walk.refused = true;
      break;
    }
    if (next + 8 > size) break;  // no whole chunk header: the walk ends there
    chunk = {next + 8, le32(bytes, next + 4)};
    if (hasTagAt(bytes, next, "fmt ") && !walk.fmt) {
      if (walk.data) {  // a fmt chunk must come before the data
        walk.refused = true;
        break;
      }
      walk.fmt = chunk;
    } else if (hasTagAt(bytes, next, "data") && !walk.data) {
      walk.data = chunk;
    }
    if (walk.fmt && walk.data) break;
  }
  return walk;
}

// ---- the fmt chunk -------------------------------------------------------------------------

// The fields SDL reads. It reads at most 1046 bytes of the chunk, enough for MS ADPCM's largest
// coefficient table.
struct Format {
  std::uint16_t tag = 0;
  std::uint16_t encoding = 0;  // the tag, or for the extensible form the tag its GUID names
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t extraSize = 0;
  std::uint32_t samplesPerBlock = 0;
  std::size_t at = 0;    // where its body starts in the file
  std::size_t held = 0;  // how many bytes of it SDL has
};

// WAVE_FORMAT_EXTENSIBLE names the real format by a GUID: the format tag in its first two bytes
// and a fixed tail.
std::uint16_t encodingOfGuid(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  static constexpr std::array<std::uint8_t, 14> tail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  const std::uint16_t tag = le16(bytes, at);
  const bool tailMatches = std::memcmp(bytes.data() + at + 2, tail.data(), tail.size()) == 0;
  return isKnownEncoding(tag) && tailMatches ? tag : 0xFFFF;
}

std::optional<Format> readFormat(const std::vector<std::uint8_t>& bytes, const Chunk& chunk) {
  Format f;
  f.at = static_cast<std::size_t>(chunk.position);
  f.held = static_cast<std::size_t>(
      std::min<std::uint64_t>({chunk.length, 1046, bytes.size() - chunk.position}));
  if (chunk.length < 14 || f.held < 14) return std::nullopt;
  f.tag = f.encoding = le16(bytes, f.at);
  f.channels = le16(bytes, f.at + 2);
  f.rate = le32(bytes, f.at + 4);
  f.blockAlign = le16(bytes, f.at + 12);
  if (f.held >= 16) {
    f.bitsPerSample = le16(bytes, f.at + 14);
  } else if (f.encoding == pcmTag) {
    return std::nullopt;
  }
  if (f.held >= 18) f.extraSize = le16(bytes, f.at + 16);
  if (f.tag == extensibleTag) {
    if (f.held < 40 || f.extraSize < 22) return std::nullopt;
    f.samplesPerBlock = le16(bytes, f.at + 18);  // the valid bits; ADPCM's samples per block
    f.encoding = encodingOfGuid(bytes, f.at + 24);
  }
  return f;
}

// ---- the samples each encoding gives -------------------------------------------------------

std::optional<LoadedSamples> pcmSamples(const Format& f, std::uint32_t dataBytes) {
  if (f.encoding == pcmTag) {
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 &&
        f.bitsPerSample != 32) {
      return std::nullopt;
    }
  } else if (f.bitsPerSample != 32) {
    return std::nullopt;
  }
  if (f.blockAlign * 8 != f.channels * f.bitsPerSample) return std::nullopt;
  const std::uint64_t frames = dataBytes / f.blockAlign;
  LoadedSamples s;
  if (f.encoding == floatTag) {
    s.format = AUDIO_F32LSB;
  } else if (f.bitsPerSample == 8) {
    s.format = AUDIO_U8;
  } else if (f.bitsPerSample == 16) {
    s.format = AUDIO_S16LSB;
  } else {
    s.format = AUDIO_S32LSB;  // 24-bit samples are widened to 32
  }
  const std::uint64_t frameBytes =
      f.bitsPerSample == 24 && f.encoding == pcmTag ? f.channels * 4u : f.blockAlign;
  s.bytes = static_cast<std::uint32_t>(frames * frameBytes);
  return s;
}

std::optional<LoadedSamples> companderSamples(const Format& f, std::uint32_t dataBytes) {
  if (f.bitsPerSample != 8 || f.blockAlign != f.channels) return std::nullopt;
  const std::uint64_t frames = dataBytes / f.blockAlign;
  return LoadedSamples{AUDIO_S16SYS, 0, 0, static_cast<std::uint32_t>(frames * f.channels * 2)};
}

// A block starts with 7 bytes a channel that carry its first two frames; 4 bits a sample
// follow. A block cut short at the end of the data is dropped.
std::optional<LoadedSamples> msAdpcmSamples(const Format& f, const std::vector<std::uint8_t>& bytes,
                                            std::uint32_t dataBytes) {
  static constexpr std::array<std::int16_t, 14> presetCoefficients = {
      256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
  const std::size_t headerBytes = f.channels * 7u;
  if (f.channels > 2 || f.bitsPerSample != 4 || f.blockAlign < headerBytes ||
      f.tag == extensibleTag || f.held < 22) {
    return std::nullopt;
  }
  std::uint32_t samplesPerBlock = le16(bytes, f.at + 18);
  const std::size_t coefficients = std::min<std::size_t>(le16(bytes, f.at + 20), 256);
  if (f.held < 22 + coefficients * 4 || f.extraSize < 4 + coefficients * 4 || coefficients < 7) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < presetCoefficients.size(); ++i) {
    if (static_cast<std::int16_t>(le16(bytes, f.at + 22 + 2 * i)) != presetCoefficients[i]) {
      return std::nullopt;
    }
  }
  const std::size_t blockSamples = (f.blockAlign - headerBytes) * 8 / (4u * f.channels);
  if (samplesPerBlock == 0) samplesPerBlock = static_cast<std::uint32_t>(blockSamples + 2);
  if (samplesPerBlock == 1 || blockSamples < samplesPerBlock - 2) return std::nullopt;
  const std::uint64_t frames = std::uint64_t{dataBytes / f.blockAlign} * samplesPerBlock;
  return LoadedSamples{AUDIO_S16SYS, 0, 0, static_cast<std::uint32_t>(frames * f.channels * 2)};
}

// A block starts with 4 bytes a channel that carry its first frame; the channels then take
// turns with 4 bytes (8 samples) each. A block cut short at the end of the data is dropped.
std::optional<LoadedSamples> imaAdpcmSamples(const Format& f,
                                             const std::vector<std::uint8_t>& bytes,
                                             std::uint32_t dataBytes) {
  const std::size_t headerBytes = f.channels * 4u;
  if (f.bitsPerSample != 4 || f.blockAlign < headerBytes || f.blockAlign % 4 != 0) {
    return std::nullopt;
  }
  std::uint32_t samplesPerBlock = f.samplesPerBlock;
  if (f.tag != extensibleTag && f.held >= 20 && f.extraSize >= 2) {
    samplesPerBlock = le16(bytes, f.at + 18);
  }
  const std::size_t blockDataBytes = f.blockAlign - headerBytes;
  const std::size_t blockSamples = blockDataBytes * 8 / (4u * f.channels);
  if (samplesPerBlock == 0) samplesPerBlock = static_cast<std::uint32_t>(blockSamples + 1);
  if (blockSamples < samplesPerBlock - 1) return std::nullopt;
  const std::uint64_t frames = std::uint64_t{dataBytes / f.blockAlign} * samplesPerBlock;
  // The decoder reads a block's samples 8 at a time per channel: a block too short for the
  // last group counts as cut short, and the decoder stops there with nothing kept of it. All
  // blocks are one size, so that is the first block.
  const std::size_t groupBytes = (samplesPerBlock - 1 + 7) / 8 * headerBytes;
  const bool decodes = blockDataBytes >= groupBytes;
  return LoadedSamples{AUDIO_S16SYS, 0, 0,
                       decodes ? static_cast<std::uint32_t>(frames * f.channels * 2) : 0u};
}

std::optional<LoadedSamples> loadedSamples(const Format& f, const std::vector<std::uint8_t>& bytes,
                                           std::uint32_t dataBytes) {
  if (f.channels == 0 || f.channels > 255 || f.rate == 0 || f.rate > INT_MAX) {
    return std::nullopt;
  }
  if (!isKnownEncoding(f.encoding) || f.held < 16 || f.bitsPerSample == 0 || f.blockAlign == 0) {
    return std::nullopt;
  }
  std::optional<LoadedSamples> samples;
  if (f.encoding == pcmTag || f.encoding == floatTag) {
    samples = pcmSamples(f, dataBytes);
  } else if (f.encoding == aLawTag || f.encoding == muLawTag) {
    samples = companderSamples(f, dataBytes);
  } else if (f.encoding == msAdpcmTag) {
    samples = msAdpcmSamples(f, bytes, dataBytes);
  } else {
    samples = imaAdpcmSamples(f, bytes, dataBytes);
  }
  if (samples) {
    samples->channels = f.channels;
    samples->rate = static_cast<int>(f.rate);
  }
  return samples;
}

// ---- SDL_mixer's conversion ----------------------------------------------------------------

int sampleBytes(SDL_AudioFormat format) {
  return SDL_AUDIO_BITSIZE(format) / 8;
}

// The length SDL_ConvertAudio leaves, filter by filter: to 32-bit float, the channel mix, the
// resampler (whole frames, in 64-bit integers, at most what the buffer's spare part holds),
// then the output's sample size. A mere byte swap keeps the length.
std::uint64_t convertedBytes(const LoadedSamples& in, const OutputFormat& out, std::uint64_t length,
                             std::uint64_t workBytes) {
  const bool swapOnly =
      in.rate == out.rate && in.channels == out.channels &&
      (in.format & ~SDL_AUDIO_MASK_ENDIAN) == (out.format & ~SDL_AUDIO_MASK_ENDIAN);
  if (swapOnly) return length;
  constexpr std::uint64_t floatBytes = sizeof(float);
  if (!SDL_AUDIO_ISFLOAT(in.format)) length = length * floatBytes / sampleBytes(in.format);
  if (in.channels != out.channels) {
    length = length / static_cast<std::uint64_t>(in.channels) * out.channels;
  }
  if (in.rate != out.rate) {
    const std::uint64_t frameBytes = floatBytes * out.channels;
    const std::uint64_t wanted = length / frameBytes * out.rate / in.rate;
    const std::uint64_t room = (workBytes - length) / frameBytes;
    length = std::min(wanted, room) * frameBytes;
  }
  if (!SDL_AUDIO_ISFLOAT(out.format)) length = length * sampleBytes(out.format) / floatBytes;
  return length;
}

}  // namespace

WavHeader readWavHeader(const std::vector<std::uint8_t>& bytes) {
  WavHeader header;
  const Walk walk = walkChunks(bytes);
  if (walk.data) {
    const Chunk& data = *walk.data;
    header.data = WavDataChunk{static_cast<std::size_t>(data.position - 4), data.length,
                               static_cast<std::uint32_t>(std::min<std::uint64_t>(
                                   data.length, bytes.size() - data.position))};
  }
  if (walk.refused || !walk.fmt || !walk.data) return header;
  if (const std::optional<Format> format = readFormat(bytes, *walk.fmt)) {
    header.samples = loadedSamples(*format, bytes, header.data->held);
  }
  return header;
}

void pinWavLoaderHints() {
  // The values that act as no hint at all.
  SDL_SetHintWithPriority(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "ignorezero", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "dropblock", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_WAVE_FACT_CHUNK, "ignore", SDL_HINT_OVERRIDE);
}

void cutDataClaimToFile(std::vector<std::uint8_t>& bytes, const WavDataChunk& data) {
  if (data.claimed <= data.held) return;
  for (int i = 0; i < 4; ++i)
    bytes[data.lengthAt + i] = static_cast<std::uint8_t>(data.held >> (8 * i));
}

MixerChunk mixerChunk(const LoadedSamples& samples, const OutputFormat& output) {
  if (samples.format == output.format && samples.channels == output.channels &&
      samples.rate == output.rate) {
    return {samples.bytes, 0, ""};
  }
  SDL_AudioCVT conversion;
  if (SDL_BuildAudioCVT(&conversion, samples.format, static_cast<Uint8>(samples.channels),
                        samples.rate, output.format, static_cast<Uint8>(output.channels),
                        output.rate) < 0) {
    return {0, 0, SDL_GetError()};
  }
  // SDL_mixer converts whole frames only, by masking the length with the frame size less one:
  // exact for frames of 1, 2, 4 or 8 bytes, and a few bytes off for the others.
  const std::uint32_t frameBytes =
      static_cast<std::uint32_t>(sampleBytes(samples.format) * samples.channels);
  const std::uint64_t length = samples.bytes & ~(frameBytes - 1);
  // It converts in one buffer of len_mult times the samples.
  const std::uint64_t workBytes = length * static_cast<std::uint64_t>(conversion.len_mult);
  return {convertedBytes(samples, output, length, workBytes), workBytes, ""};
}

std::string oneShotSizeProblem(const LoadedSamples& samples, const OutputFormat& output) {
  const MixerChunk chunk = mixerChunk(samples, output);
  if (!chunk.problem.empty()) return chunk.problem;
  if (chunk.bytes > maxSoundBytes) return overCapReason() + " once decoded";
  if (chunk.workBytes > INT_MAX) return "too large for SDL_mixer to convert";
  return "";
}

}  // namespace caveworld::audio

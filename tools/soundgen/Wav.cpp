// RIFF WAV writer: one "fmt " chunk for integer PCM, then one "data" chunk.
#include "Wav.h"

#include <stdexcept>

#include "ByteWriter.h"

namespace caveworld::soundgen {

namespace {
constexpr std::uint16_t pcmFormat = 1;
constexpr std::uint16_t bitsPerSample = 16;
constexpr std::uint32_t fmtChunkSize = 16;
}  // namespace

std::vector<std::uint8_t> encodeWav(const PcmSound& sound) {
  // The channel check comes first so the modulo never divides by zero, and the sample count must
  // fill whole frames.
  if (sound.channels < 1 || sound.sampleRate < 1 || sound.samples.size() % sound.channels != 0) {
    throw std::invalid_argument("PCM sound with an impossible layout");
  }
  // Bytes per frame: 2 for mono, 4 for stereo.
  const auto blockAlign = static_cast<std::uint16_t>(sound.channels * bitsPerSample / 8);
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * sizeof(std::int16_t));

  ByteWriter out;
  out.fixedText("RIFF", 4);
  // For example, 1000 mono samples give dataBytes 2000, so this field is 4 + 24 + 2008 = 2036.
  out.u32(4 + (8 + fmtChunkSize) + (8 + dataBytes));  // everything after this field
  out.fixedText("WAVE", 4);

  out.fixedText("fmt ", 4);
  out.u32(fmtChunkSize);
  out.u16(pcmFormat);
  out.u16(static_cast<std::uint16_t>(sound.channels));
  out.u32(static_cast<std::uint32_t>(sound.sampleRate));
  // At 44100 Hz mono that is 44100 × 2 = 88200.
  out.u32(static_cast<std::uint32_t>(sound.sampleRate) * blockAlign);  // bytes per second
  out.u16(blockAlign);
  out.u16(bitsPerSample);

  out.fixedText("data", 4);
  out.u32(dataBytes);
  for (std::int16_t s : sound.samples) out.i16(s);
  return out.take();
}

}  // namespace caveworld::soundgen

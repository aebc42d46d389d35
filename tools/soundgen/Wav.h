// Encodes 16-bit PCM sound as a RIFF WAV file image (the crash sound's format).
#pragma once

#include <cstdint>
#include <vector>

namespace caveworld::soundgen {

struct PcmSound {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved when channels > 1
};

std::vector<std::uint8_t> encodeWav(const PcmSound& sound);

}  // namespace caveworld::soundgen

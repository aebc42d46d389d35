// Small synthesis helpers for the generated sounds: band-limited single-cycle waveforms and a
// reproducible noise source, so every build writes the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace caveworld::soundgen {

// One cycle of `length` samples built from sine harmonics: harmonics[k] is the amplitude of
// harmonic k + 1. The result peaks at `peak` (0..32767).
std::vector<std::int16_t> singleCycle(const std::vector<double>& harmonics, int length, int peak);

// Xorshift noise with a fixed seed: the same sequence on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  double next();  // uniform in [-1, 1)

 private:
  std::uint32_t state_;
};

// Scales `signal` so its largest magnitude becomes `peak` and rounds it to 16-bit samples.
std::vector<std::int16_t> toPcm16(const std::vector<double>& signal, int peak);

}  // namespace caveworld::soundgen

// Waveform and noise helpers shared by the tune's instruments and the crash sound.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace caveworld::soundgen {

// The phase runs 2π·i/length, so harmonic k + 1 completes exactly k + 1 periods and the cycle
// joins itself without a step when looped; with length 32, i = 8 is phase π/2.
std::vector<std::int16_t> singleCycle(const std::vector<double>& harmonics, int length, int peak) {
  std::vector<double> cycle(length, 0.0);
  for (int i = 0; i < length; ++i) {
    const double phase = 2.0 * std::numbers::pi * i / length;
    for (std::size_t k = 0; k < harmonics.size(); ++k) {
      cycle[i] += harmonics[k] * std::sin(static_cast<double>(k + 1) * phase);
    }
  }
  return toPcm16(cycle, peak);
}

double Noise::next() {
  // The state starts nonzero and xorshift never maps a nonzero state to zero, so the sequence
  // never sticks.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The state lies in 1..2^32−1, so state/2^31 − 1 stays strictly between −1 and 1.
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

std::vector<std::int16_t> toPcm16(const std::vector<double>& signal, int peak) {
  double largest = 0.0;
  for (double v : signal) largest = std::max(largest, std::abs(v));
  // An empty or all-zero signal gets scale 0 and yields zeros rather than dividing by zero.
  const double scale = largest > 0.0 ? peak / largest : 0.0;
  std::vector<std::int16_t> out;
  out.reserve(signal.size());
  for (double v : signal) {
    // The clamp keeps −32768 out and caps any peak set above 32767.
    const double s = std::clamp(std::round(v * scale), -32767.0, 32767.0);
    out.push_back(static_cast<std::int16_t>(s));
  }
  return out;
}

}  // namespace caveworld::soundgen

// Crash synthesis: noise through a low-pass filter whose cutoff falls (a bright hit that turns
// into a rumble), plus a sine thump sweeping down, under an envelope that falls to silence.
#include "Crash.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Synth.h"

namespace caveworld::soundgen {

namespace {

constexpr double attackSeconds = 0.002;
constexpr double noiseDecaySeconds = 0.16;
constexpr double thumpDecaySeconds = 0.09;
constexpr double fadeSeconds = 0.02;  // the last stretch fades to exactly zero: no click
constexpr int peak = 21299;           // 65% of full scale: over the music (about 35%) no clipping

double envelope(double t) {
  const double attack = std::min(1.0, t / attackSeconds);
  const double fade = std::min(1.0, (crashSeconds - t) / fadeSeconds);
  return attack * std::max(0.0, fade);
}

}  // namespace

PcmSound crashSound() {
  const int length = static_cast<int>(crashSeconds * crashSampleRate);
  const double dt = 1.0 / crashSampleRate;
  Noise noise(0x9e3779b9u);
  std::vector<double> signal(length);
  double filtered = 0.0;
  double thumpPhase = 0.0;
  for (int i = 0; i < length; ++i) {
    const double t = i * dt;
    const double cutoffHz = 400.0 + 5600.0 * std::exp(-t / 0.12);
    filtered +=
        (1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz * dt)) * (noise.next() - filtered);
    const double thumpHz = 40.0 + 90.0 * std::exp(-t / 0.05);
    thumpPhase += 2.0 * std::numbers::pi * thumpHz * dt;
    const double hit = 0.75 * filtered * std::exp(-t / noiseDecaySeconds) +
                       0.6 * std::sin(thumpPhase) * std::exp(-t / thumpDecaySeconds);
    signal[i] = hit * envelope(t);
  }
  return PcmSound{.sampleRate = crashSampleRate, .channels = 1, .samples = toPcm16(signal, peak)};
}

}  // namespace caveworld::soundgen

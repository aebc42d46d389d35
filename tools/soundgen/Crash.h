// The crash sound: a short noise burst with a low thump, both dying away, as 16-bit mono PCM.
#pragma once

#include "Wav.h"

namespace caveworld::soundgen {

inline constexpr int crashSampleRate = 44100;
inline constexpr double crashSeconds = 0.7;

PcmSound crashSound();

}  // namespace caveworld::soundgen

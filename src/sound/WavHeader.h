// What a one-shot WAV file will take once SDL_mixer has loaded it, read from its header chunks
// alone, before anything is decoded: the chunks are walked as SDL 2.26's WAV loader walks them
// (with its default hints), the samples it would hand over are counted by its rules, and
// SDL_mixer 2.6's conversion of them to the output format is followed step by step. Not a
// decoder: the one decode is SDL_mixer's, after this has said the sound is in bounds.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/OutputFormat.h"

namespace caveworld::audio {

// The data chunk SDL's loader reads the samples from.
struct WavDataChunk {
  std::size_t lengthAt = 0;   // offset of its length field in the file
  std::uint32_t claimed = 0;  // the length that field gives
  std::uint32_t held = 0;     // the bytes of it the file really holds
};

// The samples SDL_LoadWAV_RW hands over: ADPCM and companded samples decoded to 16 bits, 24-bit
// ones widened to 32.
struct LoadedSamples {
  SDL_AudioFormat format = 0;
  int channels = 0;
  int rate = 0;
  std::uint32_t bytes = 0;
};

struct WavHeader {
  // Empty when SDL's walk over the chunks finds no data chunk.
  std::optional<WavDataChunk> data;
  // Empty when SDL's loader refuses the file before it reads the data chunk (no fmt chunk, a
  // format it does not take, a chunk it cannot step over): it then gives its own reason.
  std::optional<LoadedSamples> samples;
};

// Expects the RIFF form of type WAVE (isRiffWave). Reads the chunk headers and the fmt chunk.
// Follows SDL_WAVE_CHUNK_LIMIT as SDL does; the loader's hints must be pinned to their defaults
// (pinWavLoaderHints) for SDL to read the file as this does.
WavHeader readWavHeader(const std::vector<std::uint8_t>& bytes);

// Sets SDL's WAV hints to what readWavHeader follows (they can come from the environment).
// SDL_Quit clears hints: call it after each start of SDL.
void pinWavLoaderHints();

// SDL allocates a data chunk whole, at the length it claims, and then reads what there is: a
// file that claims 4 GiB would have it allocate 4 GiB. Cut to what the file holds, the claim
// decodes the same samples.
void cutDataClaimToFile(std::vector<std::uint8_t>& bytes, const WavDataChunk& data);

// SDL_mixer's chunk of the samples in the output format.
struct MixerChunk {
  std::uint64_t bytes = 0;      // Mix_Chunk::alen once loaded
  std::uint64_t workBytes = 0;  // the buffer the conversion runs in; 0 when none is needed
  std::string problem;          // SDL's reason when it cannot convert; the sizes are then unset
};

MixerChunk mixerChunk(const LoadedSamples& samples, const OutputFormat& output);

// Why the game will not have SDL_mixer load these samples: SDL's reason when it cannot convert
// them; "larger than 64 MiB once decoded"; or, within that, too large for SDL_mixer to convert
// (it sizes its work buffer in int arithmetic, which a device opened at a low rate with many
// channels can overflow). Empty if they are fine.
std::string oneShotSizeProblem(const LoadedSamples& samples, const OutputFormat& output);

}  // namespace caveworld::audio

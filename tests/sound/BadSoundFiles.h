// Files that are not the game's sounds, built byte by byte for the failure tests: each is a
// valid file of its kind that once harmed the game when it stood in a sound's place.
#pragma once

#include <cstdint>
#include <string>

namespace caveworld::test {

// The 44-byte header of a PCM WAV file of 8-bit mono samples at `rate` per second, declaring
// `dataBytes` of them.
std::string mono8BitWavHeader(std::uint32_t rate, std::uint32_t dataBytes);

// A FLAC file of half a second of stereo silence whose tags ask for a loop of one sample from
// sample 100 (LOOPSTART, LOOPLENGTH): SDL_mixer 2.6.2 reads past a buffer on its audio thread
// when it plays one.
std::string loopingFlac();

// A standard MIDI file whose one track holds nothing but its end: SDL_mixer's MIDI players spin
// on it for ever, holding the audio lock, and flood stderr.
std::string notelessMidi();

}  // namespace caveworld::test

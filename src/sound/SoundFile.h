// Reads a sound file whole into memory, refusing anything but a regular file of a sane size: a
// FIFO would block start-up for ever, a device such as /dev/zero would be read without end.
// Not a decoder: what the bytes hold is the audio system's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace caveworld::audio {

// The most the game reads of a sound file, and the most it lets a one-shot sound decode to.
inline constexpr std::size_t maxSoundBytes = std::size_t{64} << 20;
// "larger than 64 MiB": the reason given for a sound over maxSoundBytes.
std::string overCapReason();

struct SoundFile {
  std::vector<std::uint8_t> bytes;
  std::string problem;  // why the file was refused, for a player; empty if it was read
};

// Follows symbolic links (that is how players and packagers lay files out).
SoundFile readSoundFile(const char* path);

// Whether `tag` (a RIFF chunk id, a format's signature) stands at `offset`.
bool hasTagAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view tag);

// The RIFF form of type WAVE: the only container the one-shot decoder is given.
bool isRiffWave(const std::vector<std::uint8_t>& bytes);

}  // namespace caveworld::audio

// WAV files of every encoding SDL's WAV loader takes, written out field by field for the sound
// tests: a header for samples to follow (a file extended with a hole holds zeros, valid samples
// in each of these encodings), and the chunks to build odder files from.
#pragma once

#include <cstdint>
#include <string>

namespace caveworld::test {

enum class WavEncoding { Pcm, Float, ALaw, MuLaw, MsAdpcm, ImaAdpcm };

struct WavFormat {
  WavEncoding encoding = WavEncoding::Pcm;
  int channels = 1;
  std::uint32_t rate = 44100;
  int bits = 16;                      // per stored sample; ADPCM's are 4
  std::uint16_t blockAlign = 0;       // ADPCM's block; 0 for 1024 bytes. Others: a frame, always
  std::uint16_t samplesPerBlock = 0;  // ADPCM's field; 0 for as many as the block holds
  bool extensible = false;            // WAVE_FORMAT_EXTENSIBLE, the encoding named by its GUID
};

// Bytes of a frame, or of an ADPCM block.
std::uint16_t blockBytes(const WavFormat& format);
// Frames an ADPCM block holds when its header does not say.
std::uint16_t fullBlockSamples(const WavFormat& format);

// A chunk: its id, the length of its body, the body, and a pad byte after an odd body.
std::string chunk(const std::string& id, const std::string& body);
// A chunk header that claims `length` bytes, whatever follows it.
std::string chunkHeader(const std::string& id, std::uint32_t length);
std::string fmtChunk(const WavFormat& format);
// "RIFF", the length of what follows (or `riffLength`), "WAVE" and the chunks.
std::string riffWave(const std::string& chunks);
std::string riffWave(const std::string& chunks, std::uint32_t riffLength);

// A whole file up to its samples: the fmt chunk, then a data chunk header that claims
// `dataBytes`. Its RIFF length counts them, up to the most it can say.
std::string wavHeader(const WavFormat& format, std::uint32_t dataBytes);

}  // namespace caveworld::test

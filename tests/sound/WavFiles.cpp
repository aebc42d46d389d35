// The WAV test files, field by field, as Microsoft's RIFF and WAVE format notes lay them out.
#include "WavFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace caveworld::test {

namespace {

// Appends `bytes` bytes of v, least significant first (RIFF's order).
void littleEndian(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

std::uint16_t formatTag(WavEncoding encoding) {
  switch (encoding) {
    case WavEncoding::Pcm:
      return 0x0001;
    case WavEncoding::MsAdpcm:
      return 0x0002;
    case WavEncoding::Float:
      return 0x0003;
    case WavEncoding::ALaw:
      return 0x0006;
    case WavEncoding::MuLaw:
      return 0x0007;
    case WavEncoding::ImaAdpcm:
      return 0x0011;
  }
  return 0;
}

bool isAdpcm(const WavFormat& format) {
  return format.encoding == WavEncoding::MsAdpcm || format.encoding == WavEncoding::ImaAdpcm;
}

// Bytes at the start of each block, per channel, that carry its first frames.
int blockHeaderBytes(const WavFormat& format) {
  return format.encoding == WavEncoding::MsAdpcm ? 7 : 4;
}

// The encoding's own part of the fmt chunk, after cbSize.
std::string adpcmFields(const WavFormat& format) {
  const std::uint16_t samples =
      format.samplesPerBlock != 0 ? format.samplesPerBlock : fullBlockSamples(format);
  std::string fields;
  littleEndian(fields, samples, 2);
  if (format.encoding == WavEncoding::MsAdpcm) {
    // The seven predictor coefficient pairs every MS ADPCM file carries.
    static constexpr std::array<std::int16_t, 14> coefficients = {
        256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
    littleEndian(fields, coefficients.size() / 2, 2);
    for (const std::int16_t c : coefficients)
      littleEndian(fields, static_cast<std::uint16_t>(c), 2);
  }
  return fields;
}

}  // namespace

std::uint16_t blockBytes(const WavFormat& format) {
  if (isAdpcm(format)) return format.blockAlign != 0 ? format.blockAlign : 1024;
  return static_cast<std::uint16_t>(format.channels * format.bits / 8);
}

std::uint16_t fullBlockSamples(const WavFormat& format) {
  const int dataBytes = blockBytes(format) - blockHeaderBytes(format) * format.channels;
  const int headerFrames = format.encoding == WavEncoding::MsAdpcm ? 2 : 1;
  return static_cast<std::uint16_t>(dataBytes * 2 / format.channels + headerFrames);
}

std::string chunkHeader(const std::string& id, std::uint32_t length) {
  std::string header = id;
  littleEndian(header, length, 4);
  return header;
}

std::string chunk(const std::string& id, const std::string& body) {
  std::string c = chunkHeader(id, static_cast<std::uint32_t>(body.size())) + body;
  if (body.size() % 2 != 0) c.push_back('\0');
  return c;
}

std::string fmtChunk(const WavFormat& format) {
  const std::uint16_t block = blockBytes(format);
  std::string body;
  littleEndian(body, format.extensible ? 0xFFFE : formatTag(format.encoding), 2);
  littleEndian(body, format.channels, 2);
  littleEndian(body, format.rate, 4);
  const std::uint64_t bytesPerSecond =
      isAdpcm(format) ? std::uint64_t{format.rate} * block / fullBlockSamples(format)
                      : std::uint64_t{format.rate} * block;
  littleEndian(body, bytesPerSecond, 4);
  littleEndian(body, block, 2);
  littleEndian(body, format.bits, 2);
  if (format.extensible) {
    littleEndian(body, 22, 2);  // cbSize
    // Valid bits per sample, or for ADPCM samples per block.
    const std::uint16_t samples =
        format.samplesPerBlock != 0 ? format.samplesPerBlock : fullBlockSamples(format);
    littleEndian(body, isAdpcm(format) ? samples : format.bits, 2);
    littleEndian(body, 0, 4);  // channel mask: none given
    // KSDATAFORMAT_SUBTYPE_*: the format tag, then a fixed tail.
    littleEndian(body, formatTag(format.encoding), 4);
    for (const int b : {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) {
      body.push_back(static_cast<char>(b));
    }
  } else if (isAdpcm(format)) {
    const std::string fields = adpcmFields(format);
    littleEndian(body, fields.size(), 2);
    body += fields;
  } else if (format.encoding != WavEncoding::Pcm) {
    littleEndian(body, 0, 2);  // cbSize: nothing more
  }
  return chunk("fmt ", body);
}

std::string riffWave(const std::string& chunks, std::uint32_t riffLength) {
  std::string file = "RIFF";
  littleEndian(file, riffLength, 4);
  return file + "WAVE" + chunks;
}

std::string riffWave(const std::string& chunks) {
  return riffWave(chunks, static_cast<std::uint32_t>(4 + chunks.size()));
}

std::string wavHeader(const WavFormat& format, std::uint32_t dataBytes) {
  const std::string fmt = fmtChunk(format);
  const std::uint64_t riffLength = 4 + fmt.size() + 8 + std::uint64_t{dataBytes};
  return riffWave(fmt + chunkHeader("data", dataBytes),
                  static_cast<std::uint32_t>(std::min<std::uint64_t>(riffLength, UINT32_MAX)));
}

}  // namespace caveworld::test

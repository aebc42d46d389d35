// The failure tests' stand-in files, written out field by field.
#include "BadSoundFiles.h"

#include <initializer_list>

namespace caveworld::test {

namespace {

// Appends `bytes` bytes of v, most significant first (FLAC's order).
void bigEndian(std::string& out, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}
// Appends `bytes` bytes of v, least significant first (Vorbis comments' and S3M's order).
void littleEndian(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

// FLAC's frame header check: CRC-8, polynomial x^8 + x^2 + x + 1.
std::uint8_t crc8(const std::string& bytes) {
  std::uint8_t crc = 0;
  for (const char b : bytes) {
    crc ^= static_cast<std::uint8_t>(b);
    for (int i = 0; i < 8; ++i)
      crc = static_cast<std::uint8_t>(crc & 0x80 ? crc << 1 ^ 0x07 : crc << 1);
  }
  return crc;
}
// FLAC's frame check: CRC-16, polynomial x^16 + x^15 + x^2 + 1.
std::uint16_t crc16(const std::string& bytes) {
  std::uint16_t crc = 0;
  for (const char b : bytes) {
    crc ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(b) << 8);
    for (int i = 0; i < 8; ++i)
      crc = static_cast<std::uint16_t>(crc & 0x8000 ? crc << 1 ^ 0x8005 : crc << 1);
  }
  return crc;
}

}  // namespace

std::string loopingFlac() {
  constexpr std::uint64_t rate = 44100, channels = 2, bitsPerSample = 16;
  constexpr std::uint64_t blockFrames = 4096, blocks = 6;
  std::string flac = "fLaC";

  // STREAMINFO: block sizes, frame sizes unknown, then rate, channels, sample size and length
  // packed into 64 bits, then an MD5 of zeros (unknown).
  flac.push_back(0x00);
  bigEndian(flac, 34, 3);
  bigEndian(flac, blockFrames, 2);
  bigEndian(flac, blockFrames, 2);
  bigEndian(flac, 0, 3);
  bigEndian(flac, 0, 3);
  bigEndian(flac,
            rate << 44 | (channels - 1) << 41 | (bitsPerSample - 1) << 36 | blockFrames * blocks,
            8);
  flac.append(16, '\0');

  // VORBIS_COMMENT, the last metadata block: the loop tags.
  std::string comments;
  const std::string vendor = "caveworld tests";
  littleEndian(comments, vendor.size(), 4);
  comments += vendor;
  littleEndian(comments, 2, 4);
  for (const std::string tag : {"LOOPSTART=100", "LOOPLENGTH=1"}) {
    littleEndian(comments, tag.size(), 4);
    comments += tag;
  }
  flac.push_back(static_cast<char>(0x80 | 4));
  bigEndian(flac, comments.size(), 3);
  flac += comments;

  // Frames of silence: each channel a constant subframe of value 0.
  for (std::uint64_t n = 0; n < blocks; ++n) {
    std::string frame;
    bigEndian(frame, 0xFFF8, 2);            // sync code, fixed block size
    frame.push_back(0x79);                  // block size in 16 bits after the header; 44.1 kHz
    frame.push_back(0x18);                  // left and right; 16 bits per sample
    frame.push_back(static_cast<char>(n));  // the frame number, UTF-8 coded (below 128)
    bigEndian(frame, blockFrames - 1, 2);
    frame.push_back(static_cast<char>(crc8(frame)));
    for (std::uint64_t c = 0; c < channels; ++c) {
      frame.push_back(0x00);  // constant subframe
      bigEndian(frame, 0, 2);
    }
    bigEndian(frame, crc16(frame), 2);
    flac += frame;
  }
  return flac;
}

std::string notelessMidi() {
  std::string midi = "MThd";
  bigEndian(midi, 6, 4);
  bigEndian(midi, 0, 2);   // format 0: one track
  bigEndian(midi, 1, 2);   // tracks
  bigEndian(midi, 96, 2);  // ticks per quarter note
  midi += "MTrk";
  bigEndian(midi, 4, 4);
  midi += std::string("\x00\xff\x2f\x00", 4);  // at once: end of track
  return midi;
}

namespace {

constexpr std::size_t modTagAt = 1080;

// `bytes` grown to at least `size` with `fill`, and `tag` written at `at`.
std::string withTag(std::string bytes, std::size_t at, const std::string& tag, char fill) {
  if (bytes.size() < at + tag.size()) bytes.resize(at + tag.size(), fill);
  bytes.replace(at, tag.size(), tag);
  return bytes;
}

std::string gf1PatchHeader() {
  return std::string("GF1PATCH110\0ID#000002\0", 22);
}

}  // namespace

std::string gf1PatchTaggedMod() {
  std::string patch = gf1PatchHeader();
  patch.resize(2048, '\xff');
  return withTag(patch, modTagAt, "M.K.", '\xff');
}

std::string gf1PatchTaggedS3m() {
  std::string patch = gf1PatchHeader();
  patch.resize(2048, '\xff');
  // The S3M header's order, sample and pattern counts, at 32, 34 and 36.
  std::string counts;
  littleEndian(counts, 2, 2);
  littleEndian(counts, 300, 2);
  littleEndian(counts, 300, 2);
  patch.replace(32, counts.size(), counts);
  return withTag(patch, 44, "SCRM", '\xff');
}

std::string abcBehind(const std::string& signature) {
  return signature +
         "\nX:1\nT:Cave\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n"
         "CDEF GABc|cBAG FEDC|CEGc GECE|C8|]\n";
}

std::string notelessMidiTaggedMod() {
  return withTag(notelessMidi(), modTagAt, "M.K.", '\0');
}

std::string flt6Mod() {
  constexpr int channels = 6, rows = 64, sampleWords = 32;
  std::string mod(20, '\0');  // title
  mod.replace(0, 4, "cave");
  for (int slot = 0; slot < 31; ++slot) {
    std::string header(22, '\0');  // name
    const bool used = slot == 0;
    bigEndian(header, used ? sampleWords : 0, 2);  // length in words
    header.push_back(0);                           // finetune
    header.push_back(used ? 64 : 0);               // volume
    bigEndian(header, 0, 2);                       // loop start in words
    bigEndian(header, used ? sampleWords : 1, 2);  // loop length in words: the whole sample
    mod += header;
  }
  mod.push_back(1);       // orders in the song
  mod.push_back(0x7f);    // restart position, unused
  mod.append(128, '\0');  // the order list: pattern 0
  mod += "FLT6";
  // Pattern 0: on row 0, sample 1 at period 428 (C-2) on every channel; the rest empty.
  constexpr std::uint32_t period = 428;
  std::string pattern(rows * channels * 4, '\0');
  for (int c = 0; c < channels; ++c) {
    pattern[c * 4 + 0] = static_cast<char>(period >> 8);  // sample's high bits 0
    pattern[c * 4 + 1] = static_cast<char>(period & 0xff);
    pattern[c * 4 + 2] = 0x10;  // sample 1, no effect
  }
  mod += pattern;
  for (int i = 0; i < 2 * sampleWords; ++i) mod.push_back(i < sampleWords ? 48 : -48);
  return mod;
}

}  // namespace caveworld::test

// Little-endian byte output for the sound file encoders: both RIFF WAV and XM store every
// multi-byte field least significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace caveworld::soundgen {

class ByteWriter {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }

  // Writes text into a field of exactly `width` bytes, cut or padded with zero bytes.
  void fixedText(std::string_view text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
      u8(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
  }
  void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

  std::size_t size() const { return bytes_.size(); }
  // Overwrites a 32-bit field written earlier, for sizes known only after their contents.
  void patchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void patchU16(std::size_t at, std::uint16_t v) {
    bytes_[at] = static_cast<std::uint8_t>(v);
    bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }

  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace caveworld::soundgen

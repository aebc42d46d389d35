// A float and its IEEE bits, both ways: tests compare floats bit for bit, so that a failure shows
// which bit pattern differs and -0.0 never passes for 0.0.
#pragma once

#include <bit>
#include <cstdint>

namespace caveworld::test {

constexpr std::uint32_t bitsOf(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

constexpr float fromBits(std::uint32_t b) {
  return std::bit_cast<float>(b);
}

}  // namespace caveworld::test

// The blue of a cave strip at each depth of a segment tree, as float bits: 1 / (100 b + 1) worked
// in floats, b the strip's quarter-width 0.6 / 2^depth. Worked in double and rounded once, the
// blues of depths 2 to 5 come out one bit lower.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

namespace caveworld::test {

struct StripBlue {
  int columns;  // the strip's width: 2^(6 - depth)
  float b;
  std::uint32_t blueBits;
};

inline constexpr std::array<StripBlue, 7> stripBlues = {{
    {64, 0.6f, 0x3C864B8A},      // 1/61
    {32, 0.3f, 0x3D042108},      // 1/31
    {16, 0.15f, 0x3D800000},     // 1/16 exactly; double arithmetic gives 0x3D7FFFFF
    {8, 0.075f, 0x3DF0F0F1},     // 2/17
    {4, 0.0375f, 0x3E579436},    // 4/19
    {2, 0.01875f, 0x3EB21643},   // 8/23
    {1, 0.009375f, 0x3F042108},  // 16/31
}};

inline void PrintTo(const StripBlue& s, std::ostream* os) {
  *os << s.columns << " columns, b = " << s.b;
}

// The blue bits of a strip so many columns wide; 0 for a width no segment tree has.
constexpr std::uint32_t stripBlueBits(int columns) {
  for (const StripBlue& s : stripBlues)
    if (s.columns == columns) return s.blueBits;
  return 0;
}

}  // namespace caveworld::test

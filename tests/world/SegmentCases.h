// The columns whose frame segments the world tests check, with the three segments around each and
// the column counted from each segment's first column: ordinary columns, and the ends of the int
// range, where the first column 64 k of a segment does not fit an int.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>

#include "support/CaseNames.h"

namespace caveworld::test {

struct SegmentsCase {
  std::int32_t column;
  std::array<std::int32_t, 3> segments;  // q - 1, q, q + 1 for the column's segment q
  std::array<std::int32_t, 3> relative;  // the column counted from each segment's first column
};

inline void PrintTo(const SegmentsCase& c, std::ostream* os) {
  *os << "Column" << intName(c.column);
}

inline constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();

inline constexpr std::array<SegmentsCase, 7> segmentsCases = {{
    {32, {-1, 0, 1}, {96, 32, -32}},
    {0, {-1, 0, 1}, {64, 0, -64}},
    {-1, {-2, -1, 0}, {127, 63, -1}},
    {63, {-1, 0, 1}, {127, 63, -1}},
    {64, {0, 1, 2}, {64, 0, -64}},
    {intMin, {-33554433, -33554432, -33554431}, {64, 0, -64}},
    {intMax, {33554430, 33554431, 33554432}, {127, 63, -1}},
}};

}  // namespace caveworld::test

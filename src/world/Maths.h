// Arithmetic helpers of the game logic: floor division and remainders, the new-game generator,
// and moving a position by an offset.
#pragma once

#include <cstdint>
#include <utility>

#include "RandomGenerator.h"

namespace caveworld {

// Division rounding toward negative infinity; the remainder takes the divisor's sign.
// Defined for every int pair the game can form except a zero divisor and INT_MIN / -1.
constexpr std::int32_t floorDiv(std::int32_t n, std::int32_t d) {
  const std::int32_t q = n / d;
  return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}
constexpr std::int32_t floorMod(std::int32_t n, std::int32_t d) {
  const std::int32_t r = n % d;
  return (r != 0 && ((r < 0) != (d < 0))) ? r + d : r;
}

// The remainder of a float division, between 0 and the divisor.
float floorModFloat(float x, float d);

// 32-bit sums that wrap around, without the undefined behaviour of signed overflow.
constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The generator of every new game: the first half of a split.
RandomGenerator shuffle(RandomGenerator g);

// (x + dx, y + dy), each component with the addition of its own type.
template <class X, class Y>
constexpr std::pair<X, Y> trans(std::pair<X, Y> p, X dx, Y dy) {
  return {p.first + dx, p.second + dy};
}

}  // namespace caveworld

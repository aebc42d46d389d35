// The constants that are computed rather than written down.
#include "world/Consts.h"

#include <cmath>

namespace caveworld {

// Rounded to nearest, halves to even (the default rounding mode); the root of 196 is exact anyway.
std::int32_t memory() {
  static const std::int32_t value = static_cast<std::int32_t>(std::nearbyint(std::sqrt(196.0)));
  return value;
}

}  // namespace caveworld

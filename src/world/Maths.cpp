// The float remainder that times the animations, and the generator of a new game.
#include "world/Maths.h"

#include <cmath>

namespace caveworld {

// std::fmod is exact, so whole-number times give whole-number remainders. A tiny remainder of the
// wrong sign plus d can round to d itself; the largest float short of d keeps the result in range.
float floorModFloat(float x, float d) {
  float r = std::fmod(x, d);
  if (r != 0 && ((r < 0) != (d < 0))) {
    r += d;
    if (r == d) r = std::nextafter(d, 0.0f);
  }
  return r;
}

RandomGenerator shuffle(RandomGenerator g) {
  return splitGenerator(g).first;
}

}  // namespace caveworld

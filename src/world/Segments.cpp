// Where a frame's segments lie in the column numbering and what each holds.
#include "world/Segments.h"

#include <limits>

#include "world/Maths.h"
#include "world/Treestructs2.h"

namespace caveworld {

std::int32_t segmentIndex(std::int32_t column) {
  return floorDiv(column, segmentWidth());
}
std::int32_t prevSegment(std::int32_t column) {
  return segmentIndex(column) - 1;
}
std::int32_t nextSegment(std::int32_t column) {
  return segmentIndex(column) + 1;
}
std::array<std::int32_t, 3> frameSegments(std::int32_t column) {
  return {prevSegment(column), segmentIndex(column), nextSegment(column)};
}

std::int32_t worldSeed(RandomGenerator gen) {
  return uniformInt(std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(), gen)
      .value;
}

// 64 k itself leaves the int range at the extreme segments; the wrapped difference is exact.
std::int32_t relativeColumn(std::int32_t column, std::int32_t k) {
  const std::uint32_t firstColumn =
      static_cast<std::uint32_t>(k) * static_cast<std::uint32_t>(segmentWidth());
  return wrappingSub(column, static_cast<std::int32_t>(firstColumn));
}

RandomGenerator segmentSeed(std::int32_t seed, std::int32_t k) {
  return seedGenerator(wrappingAdd(seed, k));
}

Tree<CaveData> segmentCave(std::int32_t seed, std::int32_t k, std::int32_t column) {
  return populateTree(makeTree(relativeColumn(column, k)), segmentSeed(seed, k), rootNodeHeight,
                      rootCaveData, k);
}

}  // namespace caveworld

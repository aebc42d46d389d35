// The world of one game frame as the renderer forms it: one worldSeed from the game's generator,
// then the three segments around the player's column, each built, seeded and populated. A
// signature of every strip pins the whole chain at once.
//
// The strip counts and signatures come from WorldNumbers.h, which tools/reference/world_numbers.py,
// the game's world written a second time in Python, apart from src/, works out. Both the frame
// composed here from the world's building blocks and the game's own segmentCave must give them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "TreeWalk.h"
#include "WorldNumbers.h"
#include "support/FloatBits.h"
#include "world/Maths.h"
#include "world/RandomGenerator.h"
#include "world/Segments.h"
#include "world/Treepopulate.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

// FNV-1a over the little-endian bytes of each value.
std::uint64_t signature(const std::vector<std::uint32_t>& values) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (std::uint32_t v : values) {
    for (int byte = 0; byte < 4; ++byte) {
      h ^= (v >> (8 * byte)) & 0xFFu;
      h *= 0x100000001b3u;
    }
  }
  return h;
}

// Each strip of a segment, left to right: first column, width, node kind, the float bits of upper
// and lower, and the entity kind.
void appendStrips(const Tree<CaveData>& populated, std::vector<std::uint32_t>& values) {
  for (const auto& s : test::stripsOf(populated)) {
    values.insert(values.end(),
                  {static_cast<std::uint32_t>(s.first), static_cast<std::uint32_t>(s.width),
                   static_cast<std::uint32_t>(s.kind), test::bitsOf(s.value.upper),
                   test::bitsOf(s.value.lower), static_cast<std::uint32_t>(s.value.eType)});
  }
}

// The strips of the three segments, composed from the world's building blocks.
std::vector<std::uint32_t> frameStrips(RandomGenerator gen, std::int32_t x) {
  const std::int32_t worldSeed = uniformInt(INT32_MIN, INT32_MAX, gen).value;
  const std::int32_t q = floorDiv(x, segmentWidth());
  std::vector<std::uint32_t> values;
  for (const std::int32_t k : {wrappingSub(q, 1), q, wrappingAdd(q, 1)}) {
    const auto firstColumn = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) * 64u);
    appendStrips(populateTree(makeTree(wrappingSub(x, firstColumn)),
                              seedGenerator(wrappingAdd(worldSeed, k)), 6.0f,
                              {0.0f, 0.0f, EntityType::E_Tree}, k),
                 values);
  }
  return values;
}

// The same strips as the game builds them, one segmentCave for each of the frame's segments.
std::vector<std::uint32_t> gameFrameStrips(RandomGenerator gen, std::int32_t x) {
  std::vector<std::uint32_t> values;
  for (const std::int32_t k : frameSegments(x))
    appendStrips(segmentCave(worldSeed(gen), k, x), values);
  return values;
}

class WorldFrameTest : public testing::TestWithParam<model::FrameRow> {};

TEST_P(WorldFrameTest, DrawsTheSameStripsAsTheModel) {
  const model::FrameRow& c = GetParam();
  const std::vector<std::uint32_t> values = frameStrips(c.gen, c.column);
  EXPECT_EQ(values.size() / 6, c.strips);
  EXPECT_EQ(signature(values), c.signature) << std::hex << signature(values);
}

TEST_P(WorldFrameTest, TheGamesSegmentCavesAreTheModelsStrips) {
  const model::FrameRow& c = GetParam();
  const std::vector<std::uint32_t> values = gameFrameStrips(c.gen, c.column);
  EXPECT_EQ(values.size() / 6, c.strips);
  EXPECT_EQ(signature(values), c.signature) << std::hex << signature(values);
}

INSTANTIATE_TEST_SUITE_P(Columns, WorldFrameTest, testing::ValuesIn(model::frames),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace caveworld

// The world of one game frame as the renderer forms it: one worldSeed from the game's generator,
// then the three segments around the player's column, each built, seeded and populated. A
// signature of every strip pins the whole chain at once.
//
// The model is tools/reference/world_numbers.py, a second model of the rules written apart from
// src/. Both the frame composed here from the world's building blocks and the game's own
// segmentCave must give its strip counts and signatures. Regenerate them with:
// python3 tools/reference/world_numbers.py frames
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

#include "TreeWalk.h"
#include "support/CaseNames.h"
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
    values.insert(
        values.end(),
        {static_cast<std::uint32_t>(s.first), static_cast<std::uint32_t>(s.width),
         static_cast<std::uint32_t>(s.kind), std::bit_cast<std::uint32_t>(s.value.upper),
         std::bit_cast<std::uint32_t>(s.value.lower), static_cast<std::uint32_t>(s.value.eType)});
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

struct FrameCase {
  RandomGenerator gen;
  std::int32_t column;
  std::size_t strips;
  std::uint64_t signature;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << "Column" << test::intName(c.column) << "_Gen" << c.gen.seed1 << "_" << c.gen.seed2;
}

class WorldFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(WorldFrameTest, DrawsTheSameStripsAsTheModel) {
  const FrameCase& c = GetParam();
  const std::vector<std::uint32_t> values = frameStrips(c.gen, c.column);
  EXPECT_EQ(values.size() / 6, c.strips);
  EXPECT_EQ(signature(values), c.signature) << std::hex << signature(values);
}

TEST_P(WorldFrameTest, TheGamesSegmentCavesAreTheModelsStrips) {
  const FrameCase& c = GetParam();
  const std::vector<std::uint32_t> values = gameFrameStrips(c.gen, c.column);
  EXPECT_EQ(values.size() / 6, c.strips);
  EXPECT_EQ(signature(values), c.signature) << std::hex << signature(values);
}

constexpr RandomGenerator seed42{43, 1};
constexpr RandomGenerator topSeeds{2147483562, 2147483398};

INSTANTIATE_TEST_SUITE_P(Columns, WorldFrameTest,
                         testing::Values(FrameCase{seed42, 32, 45, 0x327FF1E9712AEA32u},
                                         FrameCase{seed42, 1000, 44, 0x1D8B732B4B2C3C80u},
                                         FrameCase{seed42, -77, 41, 0xF9C27E24E990358Bu},
                                         FrameCase{seed42, INT32_MIN, 46, 0x4E744BADC6D89F0Cu},
                                         FrameCase{seed42, INT32_MAX, 45, 0x08125C68E711B6DCu},
                                         FrameCase{topSeeds, 32, 45, 0x734DC327F143613Au},
                                         FrameCase{topSeeds, 1000, 44, 0xA9AA6F1EAAA5E635u},
                                         FrameCase{topSeeds, -77, 41, 0xAEA1EE1EE1B09430u},
                                         FrameCase{topSeeds, INT32_MIN, 46, 0x0D01E0CD551991BAu},
                                         FrameCase{topSeeds, INT32_MAX, 45, 0xDEC9F87E2F3393EBu}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace caveworld

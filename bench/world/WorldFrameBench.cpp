// What the world costs a game frame: building and populating the three segments around the
// player's column, beside the bare generator steps those segments consume. Also counts the heap
// allocations a frame makes, which should be none.
#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "AllocationCounter.h"
#include "world/Maths.h"
#include "world/RandomGenerator.h"
#include "world/Segments.h"
#include "world/Treepopulate.h"
#include "world/Treestructs2.h"

namespace caveworld {
namespace {

struct FrameWorld {
  Tree<CaveData> segments[3];
};

// As the renderer does it: one worldSeed per frame, then the cave of each of the frame's segments.
void buildFrameWorld(RandomGenerator gen, std::int32_t x, FrameWorld& world) {
  const std::int32_t seed = worldSeed(gen);
  const std::array<std::int32_t, 3> segments = frameSegments(x);
  for (std::size_t i = 0; i < segments.size(); ++i)
    world.segments[i] = segmentCave(seed, segments[i], x);
}

// The generator steps population takes at one node: a Fork draws two floats (two steps each),
// splits three times, draws its choice and, unless the choice is 0, a kind; a strip draws only
// the coin of the row of 5. Follows the same generators as population to learn each choice.
std::int64_t stepsAt(Tree<std::int32_t>::Ref node, RandomGenerator g, std::int32_t n) {
  if (node.kind() != NodeKind::Fork)
    return n != 0 && floorMod(n, 3) != 0 && floorMod(n, 5) == 0 ? 1 : 0;
  const RandomGenerator g1 = nextRandom(nextRandom(g).next).next;
  const auto [gA, gB] = splitGenerator(g1);
  const auto [gA1, gA2] = splitGenerator(gA);
  const RandomGenerator gC = splitGenerator(gA1).second;
  const std::int64_t entitySteps = uniformInt(-1, 1, gC).value != 0 ? 1 : 0;
  return 2 + 2 + 3 + 1 + entitySteps + stepsAt(node.left(), gB, n) + stepsAt(node.right(), gA2, n);
}

std::int64_t frameSteps(RandomGenerator gen, std::int32_t x) {
  const std::int32_t seed = worldSeed(gen);
  std::int64_t steps = 2;  // the worldSeed draw
  for (const std::int32_t k : frameSegments(x)) {
    const Tree<std::int32_t> tree = makeTree(relativeColumn(x, k));
    steps += stepsAt(tree.root(), segmentSeed(seed, k), k);
  }
  return steps;
}

constexpr RandomGenerator gameGen{43, 1};

void BM_FrameWorld(benchmark::State& state) {
  const auto x = static_cast<std::int32_t>(state.range(0));
  FrameWorld world;
  const std::int64_t before = bench::allocationCount();
  for (auto _ : state) {
    buildFrameWorld(gameGen, x, world);
    benchmark::DoNotOptimize(world);
    benchmark::ClobberMemory();
  }
  const std::int64_t allocated = bench::allocationCount() - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  state.counters["steps"] = static_cast<double>(frameSteps(gameGen, x));
}

// The same number of nextRandom steps as the frame above, in one chain.
void BM_BareSteps(benchmark::State& state) {
  const auto x = static_cast<std::int32_t>(state.range(0));
  const std::int64_t steps = frameSteps(gameGen, x);
  for (auto _ : state) {
    RandomGenerator g = gameGen;
    std::int32_t sum = 0;
    for (std::int64_t i = 0; i < steps; ++i) {
      const Drawn<std::int32_t> d = nextRandom(g);
      sum ^= d.value;
      g = d.next;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(g);
  }
  state.counters["steps"] = static_cast<double>(steps);
}

// The start column, a column far out, one left of zero, and the ends of the int range.
#define FRAME_COLUMNS Arg(32)->Arg(1000)->Arg(-77)->Arg(INT32_MIN)->Arg(INT32_MAX)
BENCHMARK(BM_FrameWorld)->FRAME_COLUMNS;
BENCHMARK(BM_BareSteps)->FRAME_COLUMNS;

}  // namespace
}  // namespace caveworld

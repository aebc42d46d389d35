// Gives every node of a segment tree its cave data. Each stored float is worked out in double from
// its float inputs and rounded once; only uniformFloat rounds step by step.
#include "world/Treepopulate.h"

#include "world/InternalFailure.h"
#include "world/Maths.h"

namespace caveworld {
namespace {

using IntTree = Tree<std::int32_t>;

// Float literals of the population, widened exactly: the float nearest 0.2 and 0.01, not the
// doubles.
constexpr double thicknessBoost = 0.2f;
constexpr double offsetMargin = 0.01f;

float toFloat(double v) {
  return static_cast<float>(v);
}

struct ForkDraws {
  float leftOffset, rightOffset;
  RandomGenerator leftGen, rightGen;
  EntityType leftType, rightType;
};

// Which generator feeds which draw is what fixes the cave; the order of the calls does not.
ForkDraws drawFork(RandomGenerator g, float nodeHeight, EntityType e) {
  const float hi = toFloat(double{nodeHeight} / 20.0 + offsetMargin);
  const float lo = -hi;
  const Drawn<float> left = uniformFloat(lo, hi, g);
  const RandomGenerator g1 = left.next;
  const float rightOffset = uniformFloat(lo, hi, g1).value;
  const auto [gA, gB] = splitGenerator(g1);
  const auto [gA1, gA2] = splitGenerator(gA);
  const auto [gE, gC] = splitGenerator(gA1);
  ForkDraws draws{left.value, rightOffset, gB, gA2, e, e};
  switch (uniformInt(-1, 1, gC).value) {
    case -1:
      draws.rightType = randomEntity(gE);
      break;
    case 0:
      break;
    case 1:
      draws.leftType = randomEntity(gE);
      break;
    default:
      internalFailure(forkChoiceLocation, "case");
  }
  return draws;
}

// The output is written in the input's preorder, so every node keeps its kind and subtree size.
void populateNode(IntTree::Ref node, RandomGenerator g, float nodeHeight, CaveData data,
                  std::int32_t segmentIndex, Tree<CaveData>& out) {
  if (node.kind() != NodeKind::Fork) {
    out.push({node.kind(), 1, segmentRule(data, g, segmentIndex)});
    return;
  }
  const std::size_t fork = out.beginFork(data);
  const ForkDraws draws = drawFork(g, nodeHeight, data.eType);
  const float childHeight = toFloat(double{nodeHeight} - 1.0);
  // The left child spreads from the parent's upper alone, the right one from its lower alone.
  const auto [leftUpper, leftLower] = spreadHeights(data.upper, draws.leftOffset);
  populateNode(node.left(), draws.leftGen, childHeight, {leftUpper, leftLower, draws.leftType},
               segmentIndex, out);
  const auto [rightUpper, rightLower] = spreadHeights(data.lower, draws.rightOffset);
  populateNode(node.right(), draws.rightGen, childHeight, {rightUpper, rightLower, draws.rightType},
               segmentIndex, out);
  out.endFork(fork);
}

}  // namespace

Tree<CaveData> populateTree(const Tree<std::int32_t>& tree, RandomGenerator g, float nodeHeight,
                            CaveData data, std::int32_t segmentIndex) {
  Tree<CaveData> out;
  if (tree.size() > 0) populateNode(tree.root(), g, nodeHeight, data, segmentIndex, out);
  return out;
}

// A child whose strip would be 0.2 thick or thinner gets 0.2 more at each edge. The test is on the
// unrounded sum, and a sum that is not a number counts as thin.
std::pair<float, float> spreadHeights(float v, float r) {
  const double a = double{v} + r;
  const double b = double{v} - r;
  if (a + b > thicknessBoost) return {toFloat(a), toFloat(b)};
  return {toFloat(a + thicknessBoost), toFloat(b + thicknessBoost)};
}

// The first row that matches wins: 15 takes the row of 3, 35 that of 5. Only the row of 5 draws.
CaveData segmentRule(CaveData data, RandomGenerator g, std::int32_t segmentIndex) {
  const double u = data.upper;
  const double l = data.lower;
  const std::int32_t n = segmentIndex;
  if (n == 0) return {100.0f, data.lower, EntityType::E_None};
  if (floorMod(n, 3) == 0) return {toFloat(u + 0.5), toFloat(l + 0.5), data.eType};
  if (floorMod(n, 5) == 0) {
    if (uniformInt(0, 1, g).value == 0) return data;
    return {data.upper, toFloat(l + 2.0), data.eType};
  }
  if (floorMod(n, 7) == 0) return {toFloat(u * 2.0), data.lower, EntityType::E_Waterfall};
  if (floorMod(n, 11) == 0) return {toFloat(u / 2.0), toFloat(l / 2.0), EntityType::E_None};
  if (floorMod(n, 13) == 0) return {toFloat(u / 20.0 + 0.5), toFloat(l / 20.0 + 0.5), data.eType};
  return data;
}

}  // namespace caveworld

// The level-of-detail builders of a segment tree. Each writes its nodes in preorder straight into
// a fixed-capacity Tree, so a frame's three trees cost no heap allocation.
#include "world/Treestructs2.h"

#include <cassert>

#include "world/Maths.h"

namespace caveworld {
namespace {

using IntTree = Tree<std::int32_t>;

// a * 2^k in 32-bit two's complement; the game's values never come near the limits.
constexpr std::int32_t shiftUp(std::int32_t a, std::int32_t k) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) << k);
}

void emitGoingDown(IntTree& out, std::int32_t n, std::int32_t h, std::int32_t pos) {
  if (h == 0) {
    out.push({NodeKind::Leaf, 1, n});
    return;
  }
  // Taken in 64 bits: the difference of two far-apart ints does not fit in 32.
  const std::int64_t distance = std::int64_t{choplsd(n)} - choplsd(pos);
  const std::int64_t threshold = std::int64_t{viewRange[h]} << h;
  if ((distance < 0 ? -distance : distance) > threshold) {
    out.push({NodeKind::Leaf, 1, n});
    return;
  }
  const std::size_t fork = out.beginFork(n);
  emitGoingDown(out, n, h - 1, pos);
  emitGoingDown(out, wrappingAdd(n, shiftUp(1, h - 1)), h - 1, pos);
  out.endFork(fork);
}

// The node of height `height` on the path from the root to node x of height k: a Fork whose one
// half continues the path and whose other half is the goingDown tree of its own run.
void emitPath(IntTree& out, std::int32_t x, std::int32_t k, std::int32_t pos, std::int32_t height) {
  if (height == k) {
    out.push({NodeKind::Player, 1, shiftUp(x, k)});
    return;
  }
  const std::int32_t half = height - 1;
  const std::int32_t child = x >> (half - k);  // the index of the path's node of height `half`
  const std::size_t fork = out.beginFork(choplsd(child));
  if (floorMod(child, 2) == 0) {
    emitPath(out, x, k, pos, half);
    emitGoingDown(out, shiftUp(wrappingAdd(child, 1), half), half, pos);
  } else {
    emitGoingDown(out, shiftUp(wrappingSub(child, 1), half), half, pos);
    emitPath(out, x, k, pos, half);
  }
  out.endFork(fork);
}

void emitAppend(IntTree& out, const IntTree& replacement, IntTree::Ref t) {
  switch (t.kind()) {
    case NodeKind::Fork: {
      const std::size_t fork = out.beginFork(t.value());
      emitAppend(out, replacement, t.left());
      emitAppend(out, replacement, t.right());
      out.endFork(fork);
      return;
    }
    case NodeKind::Leaf:
      out.push({NodeKind::Leaf, 1, t.value()});
      return;
    case NodeKind::Player:
      out.pushAll(replacement);
      return;
  }
}

}  // namespace

std::int32_t segmentWidth() {
  static const std::int32_t width = shiftUp(1, maxHeight);
  return width;
}

std::int32_t choplsd(std::int32_t n) {
  return shiftUp(floorDiv(n, 2), 1);
}

Tree<std::int32_t> goingDown(std::int32_t n, std::int32_t h, std::int32_t pos) {
  assert(h >= 0 && h < static_cast<std::int32_t>(viewRange.size()));
  IntTree out;
  emitGoingDown(out, n, h, pos);
  return out;
}

// Built from the root down: the Forks on the path to node x, in the places that the bottom-up
// rule (a Fork of height k + 1 appended into the tree above it) gives them.
Tree<std::int32_t> intToTree(std::int32_t x, std::int32_t k, std::int32_t pos) {
  assert(k >= 0);
  IntTree out;
  if (k >= maxHeight) {
    out.push({NodeKind::Player, 1, x});
  } else {
    emitPath(out, x, k, pos, maxHeight);
  }
  return out;
}

Tree<std::int32_t> append(const Tree<std::int32_t>& replacement, const Tree<std::int32_t>& t) {
  IntTree out;
  if (t.size() > 0) emitAppend(out, replacement, t.root());
  return out;
}

// The segment after the player's is measured from -p, so it is as detailed as if the player
// stood twice as far before it.
Tree<std::int32_t> makeTree(std::int32_t p) {
  if (p < 0) return goingDown(wrappingSub(0, p), maxHeight, p);
  if (p < segmentWidth()) return intToTree(p, 0, p);
  return goingDown(0, maxHeight, p);
}

}  // namespace caveworld

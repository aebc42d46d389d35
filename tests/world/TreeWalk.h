// Test helpers over segment trees: the strips a tree cuts its columns into, and the path of every
// strip from the root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/Tree.h"
#include "world/Treestructs2.h"

namespace caveworld::test {

template <class T>
struct Strip {
  std::int32_t first;  // first column, counted from the segment's first column
  std::int32_t width;
  NodeKind kind;
  std::string path;  // "L" and "R" turns from the root
  T value;
};

template <class T>
void collectStrips(typename Tree<T>::Ref node, std::int32_t first, std::int32_t height,
                   std::string path, std::vector<Strip<T>>& out) {
  if (node.kind() == NodeKind::Fork) {
    const std::int32_t half = std::int32_t{1} << (height - 1);
    collectStrips<T>(node.left(), first, height - 1, path + 'L', out);
    collectStrips<T>(node.right(), first + half, height - 1, path + 'R', out);
  } else {
    out.push_back({first, std::int32_t{1} << height, node.kind(), path, node.value()});
  }
}

// The Leaf and Player nodes of a segment tree (height maxHeight), left to right.
template <class T>
std::vector<Strip<T>> stripsOf(const Tree<T>& tree) {
  std::vector<Strip<T>> out;
  collectStrips<T>(tree.root(), 0, maxHeight, "", out);
  return out;
}

}  // namespace caveworld::test

// The segment tree's node constructors, for tests that write a tree by hand:
// Fork(0, Leaf(0), Player(1)). The game's builders write their nodes in preorder instead.
#pragma once

#include <cstddef>

#include "world/Tree.h"

namespace caveworld::test {

template <class T>
Tree<T> Leaf(const T& v) {
  Tree<T> t;
  t.push({NodeKind::Leaf, 1, v});
  return t;
}

template <class T>
Tree<T> Player(const T& v) {
  Tree<T> t;
  t.push({NodeKind::Player, 1, v});
  return t;
}

template <class T>
Tree<T> Fork(const T& v, const Tree<T>& left, const Tree<T>& right) {
  Tree<T> t;
  const std::size_t fork = t.beginFork(v);
  t.pushAll(left);
  t.pushAll(right);
  t.endFork(fork);
  return t;
}

}  // namespace caveworld::test

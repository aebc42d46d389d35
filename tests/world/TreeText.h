// The textual form of int trees, "Fork 0 (Leaf 0) (Player (-3))": a node or a negative int in
// argument position stands in parentheses, the outermost node does not. The game never writes a
// tree: the tests check the builders' trees in it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "world/Tree.h"

namespace caveworld::test {

inline void writeArgument(std::string& text, std::int32_t v) {
  text += v < 0 ? '(' + std::to_string(v) + ')' : std::to_string(v);
}

inline void writeNode(std::string& text, Tree<std::int32_t>::Ref node, bool inArgument) {
  if (inArgument) text += '(';
  switch (node.kind()) {
    case NodeKind::Fork:
      text += "Fork ";
      writeArgument(text, node.value());
      text += ' ';
      writeNode(text, node.left(), true);
      text += ' ';
      writeNode(text, node.right(), true);
      break;
    case NodeKind::Leaf:
      text += "Leaf ";
      writeArgument(text, node.value());
      break;
    case NodeKind::Player:
      text += "Player ";
      writeArgument(text, node.value());
      break;
  }
  if (inArgument) text += ')';
}

inline std::string toString(const Tree<std::int32_t>& tree) {
  std::string text;
  if (tree.size() > 0) writeNode(text, tree.root(), false);
  return text;
}

// A list of trees: "[Leaf 0,Fork 0 (Leaf 0) (Leaf 1)]".
inline std::string toString(std::span<const Tree<std::int32_t>> trees) {
  std::string text = "[";
  for (std::size_t i = 0; i < trees.size(); ++i) {
    if (i > 0) text += ',';
    text += toString(trees[i]);
  }
  return text + "]";
}

}  // namespace caveworld::test

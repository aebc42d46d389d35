// The segment tree: a binary tree over a run of 2^h columns whose nodes each carry a value.
// Stored as its nodes in preorder in a fixed-capacity array, so building, populating and walking
// a segment's tree never touches the heap. A node's height is not stored.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace caveworld {

// Ends the program: a tree was to grow past Tree::capacity. The game's trees never do (a segment
// tree has height 6); only putting larger trees together (append, or a test's Fork) gets here.
[[noreturn]] void treeCapacityExceeded();

enum class NodeKind : std::uint8_t {
  Fork,    // an inner node: left half (lower-numbered columns), right half
  Leaf,    // a run of columns drawn as one strip
  Player,  // the player's own column; inside append, the place where another tree goes
};

template <class T>
class Tree {
 public:
  static constexpr std::size_t capacity = 127;  // every node of a full tree of height 6

  struct Node {
    NodeKind kind;
    std::uint8_t size;  // nodes in the subtree rooted here, this one included
    T value;
    friend bool operator==(const Node&, const Node&) = default;
  };

  // A read-only view of one node and its subtree; valid while its tree lives.
  class Ref {
   public:
    Ref(const Tree& tree, std::size_t index) : tree_(&tree), index_(index) {}
    NodeKind kind() const { return node().kind; }
    const T& value() const { return node().value; }
    Ref left() const {
      assert(kind() == NodeKind::Fork);
      return Ref(*tree_, index_ + 1);
    }
    Ref right() const {
      assert(kind() == NodeKind::Fork);
      return Ref(*tree_, index_ + 1 + tree_->nodes_[index_ + 1].size);
    }

   private:
    const Node& node() const { return tree_->nodes_[index_]; }
    const Tree* tree_;
    std::size_t index_;
  };

  Ref root() const { return Ref(*this, 0); }
  std::span<const Node> nodes() const { return {nodes_.data(), size_}; }
  std::size_t size() const { return size_; }

  // For builders that emit nodes in preorder: a Fork's size must already count its halves.
  void push(const Node& n) {
    if (size_ == capacity) treeCapacityExceeded();
    nodes_[size_++] = n;
  }
  void pushAll(const Tree& t) {
    for (const Node& n : t.nodes()) push(n);
  }

  // For builders that do not know a Fork's size in advance: beginFork emits the Fork, the caller
  // emits both halves, and endFork(beginFork's result) sets the Fork's size.
  std::size_t beginFork(const T& v) {
    push(Node{NodeKind::Fork, 0, v});
    return size_ - 1;
  }
  void endFork(std::size_t forkIndex) {
    nodes_[forkIndex].size = static_cast<std::uint8_t>(size_ - forkIndex);
  }

  friend bool operator==(const Tree& a, const Tree& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i)
      if (!(a.nodes_[i] == b.nodes_[i])) return false;
    return true;
  }

 private:
  std::array<Node, capacity> nodes_{};
  std::size_t size_ = 0;
};

}  // namespace caveworld

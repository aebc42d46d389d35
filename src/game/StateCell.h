// The one cell that holds the current GameState. Start-up creates it; the tick, the display
// callback and the keyboard handler read it and store whole new records into it.
#pragma once

#include "world/Entities.h"

namespace caveworld {

class StateCell {
 public:
  explicit StateCell(const GameState& initial) : state_(initial) {}
  const GameState& read() const { return state_; }
  void store(const GameState& next) { state_ = next; }

 private:
  GameState state_;
};

}  // namespace caveworld

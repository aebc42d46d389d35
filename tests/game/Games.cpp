// Game states for the frame tests; see Games.h.
#include "Games.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/Rules.h"
#include "support/PlayerCave.h"

namespace caveworld::test {

GameState playing(RandomGenerator gen, std::int32_t column, float y, float time) {
  GameState s = initialState(gen, false, 0);
  s.player.pos = {column, y};
  s.time = time;
  return s;
}

CaveData playerCave(const GameState& s) {
  // A missing Player node records a failure but returns a default CaveData so the caller can go
  // on.
  if (const std::optional<CaveData> cave = findPlayerCave(s)) return *cave;
  ADD_FAILURE() << "the player's segment has no Player node";
  return {};
}

GameState safeGame() {
  // Tries seeds 1 to 999 in order, skipping caves under 0.3 tall, and centres the player between
  // ceiling (upper) and floor (-lower), hence y = -(upper - lower) / 2.
  for (std::int32_t seed = 1; seed < 1000; ++seed) {
    GameState s = playing(seedGenerator(seed), 100, 0.0f);
    const CaveData cave = playerCave(s);
    if (cave.upper + cave.lower < 0.3f) continue;
    s.player.pos.y = -(cave.upper - cave.lower) / 2;
    const StripData strip{{cave.upper, -cave.lower}, cave.eType};
    if (playerSafe(strip, 0.0f, s.player.pos.y)) return s;
  }
  ADD_FAILURE() << "no safe start found";
  return {};
}

}  // namespace caveworld::test

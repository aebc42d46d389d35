// The world of a game frame: the three cave segments around the player, each strip with its tree
// or drip, then the player's box, the crash test and the crash restart. Cave drawing coordinates:
// y grows upward, a column is 0.0375 wide; the frame scales them by 0.7 around the player.
#pragma once

#include <cstdint>
#include <optional>

#include "game/Rules.h"
#include "game/StateCell.h"
#include "world/Entities.h"
#include "world/Tree.h"
#include "world/Treepopulate.h"

namespace caveworld {

// The three segments around the player, then the player step; runs inside the frame's pushed
// matrix. state is the record the frame read; a crash stores a new one into cell and plays the
// crash sound before drawWorld returns.
void drawWorld(StateCell& cell, const GameState& state);

// ---------------------------------------------------------------------------------------------
// Cave strips.

// The one present result of two halves of a tree; both present cannot happen and ends the program.
std::optional<StripData> choosedata(const std::optional<StripData>& first,
                                    const std::optional<StripData>& second);

// Draws a node's strips and entities depth first, left half first. cx: the node's centre x;
// b: its quarter-width (0.6 for a segment root). Present only for a tree holding the Player node.
std::optional<StripData> drawTreeNode(const Tree<CaveData>::Ref& node, float cx, float b,
                                      float time);

// ---------------------------------------------------------------------------------------------
// Trees and waterfalls, timed by treeBarSpan and dripDrop.

void drawEntity(float upper, float lower, EntityType eType, float cx, float b, float time);

// ---------------------------------------------------------------------------------------------
// The player's box and the crash restart.

void drawPlayer(bool safe, float y);
// Stores crashState into cell, then plays the crash sound.
void crashRestart(RandomGenerator gen, std::int32_t score, std::int32_t maxscore, StateCell& cell);

}  // namespace caveworld

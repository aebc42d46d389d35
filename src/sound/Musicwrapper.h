// The game's three sound operations: start the looping music and load the crash sound, play the
// crash sound once more, release everything. The game runs on silently when sound fails.
#pragma once

namespace caveworld {

void init_sound();
void play_crash();
void release_sound();

}  // namespace caveworld

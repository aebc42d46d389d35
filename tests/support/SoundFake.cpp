// Silent stand-ins for the sound layer: each call records one line into the shared call log, so a
// test sees exactly when the game plays the crash sound.
#include "sound/Musicwrapper.h"
#include "support/CallLog.h"

namespace caveworld {

void init_sound() {
  test::record("init_sound");
}
void play_crash() {
  test::record("play_crash");
}
void release_sound() {
  test::record("release_sound");
}

}  // namespace caveworld

// Silent stand-ins for the sound layer: each call records one line into the shared call log, so a
// test sees exactly when the game plays the crash sound.
#include "support/SoundFake.h"

#include "sound/Musicwrapper.h"
#include "support/CallLog.h"

namespace caveworld {

namespace test {

FakeSound& fakeSound() {
  static FakeSound fake;
  return fake;
}

void resetFakeSound() {
  fakeSound() = FakeSound{};
  clearCallLog();
}

namespace {
void log(std::string_view name) {
  record(name);
  if (fakeSound().onCall) fakeSound().onCall(name);
}
}  // namespace

}  // namespace test

void init_sound() {
  test::log("init_sound");
}
void play_crash() {
  test::log("play_crash");
}
void release_sound() {
  test::log("release_sound");
}

}  // namespace caveworld

// The silent stand-in for the sound layer that game and start-up tests link instead of it: each
// call records one line into callLog(), and a test may look at the game at the moment of a call.
#pragma once

#include <functional>
#include <string_view>

namespace caveworld::test {

struct FakeSound {
  // Runs inside every sound call, after it is logged, with its name.
  std::function<void(std::string_view)> onCall;
};

FakeSound& fakeSound();

// Back to a fresh process: no hook, and an empty call log. Tests built on FakesTest get this with
// resetFakeGlut() before and after each test.
void resetFakeSound();

}  // namespace caveworld::test

// The recording stand-in for OpenGL and GLUT that game and start-up tests link instead of the real
// libraries. It defines exactly the entry points the game calls: each records one line into
// callLog(), registrations keep their callback so a test can fire it, and a test can refuse game
// mode. GLX's query of the current display answers "none".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace caveworld::test {

struct FakeGlut {
  // The answer a test sets.
  int gameModeWindow = 1;  // what glutEnterGameMode returns; 0 simulates a refused mode change
  unsigned long currentDrawable = 0;  // what glXGetCurrentDrawable returns (the display is none)

  // What the calls left behind.
  bool recording = true;  // false: run the calls without logging them (benchmarks)
  // Runs after every call, with its name: lets a test look at the game's state at that moment.
  std::function<void(std::string_view)> onCall;
  int matrixDepth = 0;                // glPushMatrix minus glPopMatrix
  int maxMatrixDepth = 0;             // deepest nesting seen
  int matrixMode = 0x1700;            // GL_MODELVIEW, OpenGL's initial mode; glGetIntegerv's answer
  int beginDepth = 0;                 // glBegin minus glEnd
  std::vector<std::string> initArgs;  // the argument vector handed to glutInit

  void (*display)() = nullptr;
  void (*timer)(int) = nullptr;  // the pending one-shot timer, cleared when fired
  int timerValue = 0;            // handed to the timer when it fires
  void (*keyboard)(unsigned char, int, int) = nullptr;
  void (*keyboardUp)(unsigned char, int, int) = nullptr;
  void (*special)(int, int, int) = nullptr;
  void (*specialUp)(int, int, int) = nullptr;
  void (*mouse)(int, int, int, int) = nullptr;
  void (*close)() = nullptr;
  void (*windowStatus)(int) = nullptr;
};

FakeGlut& fakeGlut();

// Back to a fresh process: the answer, counters, callbacks and the call log. The sound fake writes
// into the same log but keeps its own resetFakeSound(): the render tests link it without this fake,
// so neither fake depends on the other. FakesTest resets both.
void resetFakeGlut();

// Fires the pending timer as GLUT's main loop would: it is no longer pending while it runs.
void fireTimer();

// The lines of the log that start with name followed by "(".
std::vector<std::string> callsNamed(const std::string& name);

}  // namespace caveworld::test

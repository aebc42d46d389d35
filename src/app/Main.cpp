// Start-up, in a fixed order: GLUT, the full-screen window, the state cell, the sound, the
// keyboard and mouse, the first tick, the display callback; then what ends the game from inside the
// main loop (the tick's check for a signal's ending, the watchdog, the termination signals, the
// window and display watch); the main loop.
#include "app/Main.h"

#include <GL/freeglut.h>

#include <optional>
#include <string_view>

#include "app/Bindings.h"
#include "app/Ending.h"
#include "app/Signals.h"
#include "app/Window.h"
#include "app/WindowWatch.h"
#include "game/Display.h"
#include "game/StateCell.h"
#include "sound/Musicwrapper.h"
#include "world/Consts.h"
#include "world/Entities.h"
#include "world/RandomGenerator.h"

namespace caveworld {

namespace {

constexpr const char* fallbackName = "caveworld";

// glutInit may keep pointers into its argument vector, so the vector outlives start-up.
struct GlutArgv {
  std::vector<std::string> texts;
  std::vector<char*> pointers;
};

GlutArgv& glutArgv() {
  static GlutArgv argv;
  return argv;
}

// The cell lives until the process ends; a later start-up (only a test does that) starts afresh.
StateCell& createStateCell(const GameState& first) {
  static std::optional<StateCell> cell;
  cell.emplace(first);
  return *cell;
}

}  // namespace

std::vector<std::string> glutArguments(int argc, const char* const* argv) {
  std::vector<std::string> out;
  if (argc < 1 || argv == nullptr || argv[0] == nullptr) {
    out.emplace_back(fallbackName);
    return out;
  }
  const std::string_view path = argv[0];
  const auto slash = path.rfind('/');
  out.emplace_back(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) out.emplace_back(argv[i]);
  return out;
}

int runGame(int argc, char** argv) {
  GlutArgv& args = glutArgv();
  args.texts = glutArguments(argc, argv);
  args.pointers.clear();
  for (std::string& text : args.texts) args.pointers.push_back(text.data());
  args.pointers.push_back(nullptr);
  int glutArgc = static_cast<int>(args.texts.size());

  glutInit(&glutArgc, args.pointers.data());
  openWindow();

  const RandomGenerator gen = globalGenerator();
  bindStateCell(createStateCell(initialState(gen, true, 0)));

  init_sound();
  registerKeyboardMouse();
  glutTimerFunc(msInterval, tick, 0);
  glutDisplayFunc(display);
  // Only the main loop can end the game cleanly on a signal or a lost display; before it, the
  // default actions apply.
  bindTickCheck(endOnPendingSignal);
  setUpWatchdog();
  catchTerminationSignals();
  watchWindow();
  glutMainLoop();
  unwatchWindow();
  restoreTerminationSignals();
  tearDownWatchdog();
  return 0;
}

}  // namespace caveworld

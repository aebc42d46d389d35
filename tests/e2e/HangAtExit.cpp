// Preloaded into the game (LD_PRELOAD) to stand for a library whose clean-up never returns: an exit
// handler that waits for ever, registered before main, so it runs within exit(), after the game's
// own handlers.
#include <unistd.h>

#include <cstdlib>

namespace {

void waitForEver() {
  for (;;) pause();
}

[[gnu::constructor]] void registerHandler() {
  std::atexit(waitForEver);
}

}  // namespace

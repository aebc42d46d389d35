// The termination signals: caught while the main loop runs, each handed to the game's ending.
#include "app/Signals.h"

#include <array>
#include <csignal>
#include <cstddef>
#include <optional>

#include "app/Ending.h"

namespace caveworld {

namespace {

constexpr std::array<int, 3> terminationSignals{SIGTERM, SIGINT, SIGHUP};

struct Disposition {
  struct sigaction previous {};
  bool caught = false;
};
std::array<Disposition, terminationSignals.size()> dispositions;
std::optional<sigset_t> previousMask;  // the mask before catchTerminationSignals unblocked some

extern "C" void endBySignal(int signal) {
  beginEndingBySignal(signal);
}

void install(int signal, Disposition& d) {
  struct sigaction action {};
  action.sa_handler = endBySignal;
  sigfillset(&action.sa_mask);  // one handler at a time
  action.sa_flags = SA_RESTART;
  sigaction(signal, nullptr, &d.previous);
  sigaction(signal, &action, nullptr);
  d.caught = true;
}

void restore(int signal, Disposition& d) {
  if (!d.caught) return;
  sigaction(signal, &d.previous, nullptr);
  d.caught = false;
}

}  // namespace

void catchTerminationSignals() {
  sigset_t unblock;
  sigemptyset(&unblock);
  for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
    Disposition& d = dispositions[i];
    if (d.caught) continue;
    struct sigaction now {};
    sigaction(terminationSignals[i], nullptr, &now);
    if (now.sa_handler == SIG_IGN) continue;
    install(terminationSignals[i], d);
    sigaddset(&unblock, terminationSignals[i]);
  }
  // A signal blocked in the mask the game inherited would otherwise wait for ever; one that came
  // while blocked is handled right here.
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &unblock, &before);
  if (!previousMask) previousMask = before;
}

void restoreTerminationSignals() {
  for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
    restore(terminationSignals[i], dispositions[i]);
  }
  if (previousMask) sigprocmask(SIG_SETMASK, &*previousMask, nullptr);
  previousMask.reset();
}

}  // namespace caveworld

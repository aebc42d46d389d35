// The termination signals: a handler that records, and the ending that the tick carries out.
#include "app/Signals.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstddef>

#include "sound/Musicwrapper.h"

namespace caveworld {

namespace {

constexpr std::array<int, 3> terminationSignals{SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t pendingSignal = 0;

struct Disposition {
  struct sigaction previous {};
  bool caught = false;
};
std::array<Disposition, terminationSignals.size()> dispositions;

extern "C" void recordSignal(int signal) {
  pendingSignal = signal;
}

// The default action of a termination signal ends the process with that signal's status.
[[noreturn]] void dieBy(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action has ended the process
}

}  // namespace

void catchTerminationSignals() {
  struct sigaction record {};
  record.sa_handler = recordSignal;
  sigemptyset(&record.sa_mask);
  record.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
    Disposition& d = dispositions[i];
    if (d.caught) continue;
    sigaction(terminationSignals[i], nullptr, &d.previous);
    if (d.previous.sa_handler == SIG_IGN) continue;
    sigaction(terminationSignals[i], &record, nullptr);
    d.caught = true;
  }
}

void restoreTerminationSignals() {
  for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
    Disposition& d = dispositions[i];
    if (!d.caught) continue;
    sigaction(terminationSignals[i], &d.previous, nullptr);
    d.caught = false;
  }
  pendingSignal = 0;
}

void endOnPendingSignal() {
  const int signal = pendingSignal;
  if (signal == 0) return;
  release_sound();
  glutLeaveGameMode();
  dieBy(signal);
}

}  // namespace caveworld

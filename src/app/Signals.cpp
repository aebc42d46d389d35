// The termination signals: a handler that records and arms a watchdog, the ending that the tick
// carries out, and the watchdog's ending for when no tick comes.
#include "app/Signals.h"

#include <GL/freeglut.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <optional>

#include "sound/Musicwrapper.h"

namespace caveworld {

namespace {

constexpr std::array<int, 3> terminationSignals{SIGTERM, SIGINT, SIGHUP};
// The watchdog's signal. SDL blocks it in its threads and Mesa blocks every signal in its own,
// so it reaches the main thread, whatever that thread is waiting for.
constexpr int watchdogSignal = SIGALRM;
// The clean ending takes about 100 ms: up to one tick's wait, then the sound's release.
constexpr long watchdogDelayNs = 500'000'000;

volatile std::sig_atomic_t pendingSignal = 0;

struct Disposition {
  struct sigaction previous {};
  bool caught = false;
};
std::array<Disposition, terminationSignals.size()> dispositions;
Disposition watchdogDisposition;
std::optional<sigset_t> previousMask;  // the mask before catchTerminationSignals unblocked some
timer_t watchdog{};
bool watchdogCreated = false;

// The default action of a termination signal ends the process with that signal's status. Only
// async-signal-safe calls: the handlers use it too.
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

// A second termination signal ends the game at once: whoever sent it will not wait.
extern "C" void recordSignal(int signal) {
  if (pendingSignal != 0) dieBy(signal);
  pendingSignal = signal;
  if (watchdogCreated) {
    itimerspec once{};
    once.it_value.tv_nsec = watchdogDelayNs;
    timer_settime(watchdog, 0, &once, nullptr);
  }
}

// The tick did not end the game in time: the main thread is stuck (a stalled audio device, a
// display server that does not answer). End it by the recorded signal as it stands. A stray
// SIGALRM, with nothing recorded, ends the game as SIGALRM always would.
extern "C" void watchdogExpired(int) {
  const int signal = pendingSignal;
  dieBy(signal != 0 ? signal : watchdogSignal);
}

void install(int signal, void (*handler)(int), Disposition& d) {
  struct sigaction action {};
  action.sa_handler = handler;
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

void createWatchdog(sigset_t& unblock) {
  sigevent expiry{};
  expiry.sigev_notify = SIGEV_SIGNAL;
  expiry.sigev_signo = watchdogSignal;
  if (timer_create(CLOCK_MONOTONIC, &expiry, &watchdog) != 0) return;
  watchdogCreated = true;
  install(watchdogSignal, watchdogExpired, watchdogDisposition);
  sigaddset(&unblock, watchdogSignal);
}

}  // namespace

void catchTerminationSignals() {
  sigset_t unblock;
  sigemptyset(&unblock);
  if (!watchdogCreated) createWatchdog(unblock);
  for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
    Disposition& d = dispositions[i];
    if (d.caught) continue;
    struct sigaction now {};
    sigaction(terminationSignals[i], nullptr, &now);
    if (now.sa_handler == SIG_IGN) continue;
    install(terminationSignals[i], recordSignal, d);
    sigaddset(&unblock, terminationSignals[i]);
  }
  // A signal blocked in the mask the game inherited would otherwise wait for ever; one that came
  // while blocked is handled right here.
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &unblock, &before);
  if (!previousMask) previousMask = before;
}

void restoreTerminationSignals() {
  if (watchdogCreated) {
    timer_delete(watchdog);
    watchdogCreated = false;
  }
  restore(watchdogSignal, watchdogDisposition);
  for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
    restore(terminationSignals[i], dispositions[i]);
  }
  if (previousMask) sigprocmask(SIG_SETMASK, &*previousMask, nullptr);
  previousMask.reset();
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

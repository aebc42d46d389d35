// The one ending path, and the watchdog that ends the process should that path hang.
#include "app/Ending.h"

#include <GL/freeglut.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "sound/Musicwrapper.h"

namespace caveworld {

namespace {

// What the ending under way ends with: nothing yet, a quit key's status 0, or a signal's number.
constexpr int noEnding = 0;
constexpr int quitting = -1;
std::atomic<int> ending{noEnding};
static_assert(std::atomic<int>::is_always_lock_free, "signal handlers read and claim it");

// SDL blocks SIGALRM in its threads and Mesa blocks every signal in its own, so it reaches the main
// thread, whatever that thread is waiting for.
constexpr int watchdogSignal = SIGALRM;
// A clean ending takes about 100 ms: up to one tick's wait, then the sound's release.
constexpr long timerDelayNs = 500'000'000;
constexpr unsigned alarmDelayS = 1;  // alarm() counts whole seconds

struct Watchdog {
  struct sigaction previous {};
  bool installed = false;
  bool wasBlocked = false;  // SIGALRM, in the mask the main loop was started with
  timer_t timer{};
  bool timerCreated = false;
};
Watchdog watchdog;

// The set of one signal; async-signal-safe.
sigset_t only(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  return set;
}

// The default action of a termination signal ends the process with that signal's status. Only
// async-signal-safe calls: the handlers use it too.
[[noreturn]] void dieBy(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  const sigset_t unblock = only(signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action has ended the process
}

// Async-signal-safe. The timer where there is one, else (or should it fail) the alarm.
void arm() {
  if (watchdog.timerCreated) {
    itimerspec once{};
    once.it_value.tv_nsec = timerDelayNs;
    if (timer_settime(watchdog.timer, 0, &once, nullptr) == 0) return;
  }
  alarm(alarmDelayS);
}

void disarm() {
  if (watchdog.timerCreated) {
    const itimerspec off{};
    timer_settime(watchdog.timer, 0, &off, nullptr);
  }
  alarm(0);
}

// The ending did not finish in time: the main thread is stuck (a stalled audio device, a display
// server that does not answer). End the process with the status the ending would have given. A
// stray SIGALRM, with no ending begun, ends the game as SIGALRM always would.
extern "C" void watchdogExpired(int) {
  const int how = ending.load();
  if (how == quitting) _exit(0);
  dieBy(how != noEnding ? how : watchdogSignal);
}

[[noreturn]] void carryOut() {
  release_sound();
  glutLeaveGameMode();
  const int how = ending.load();
  if (how != quitting) dieBy(how);
  // What exit runs (a sanitized build's leak check among it) is not to be cut short.
  disarm();
  std::exit(0);
}

}  // namespace

void setUpWatchdog() {
  if (watchdog.installed) return;
  struct sigaction action {};
  action.sa_handler = watchdogExpired;
  sigfillset(&action.sa_mask);  // one handler at a time
  action.sa_flags = SA_RESTART;
  sigaction(watchdogSignal, &action, &watchdog.previous);
  watchdog.installed = true;

  sigevent expiry{};
  expiry.sigev_notify = SIGEV_SIGNAL;
  expiry.sigev_signo = watchdogSignal;
  watchdog.timerCreated = timer_create(CLOCK_MONOTONIC, &expiry, &watchdog.timer) == 0;

  const sigset_t unblock = only(watchdogSignal);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &unblock, &before);
  watchdog.wasBlocked = sigismember(&before, watchdogSignal) == 1;
}

void tearDownWatchdog() {
  if (!watchdog.installed) return;
  if (watchdog.timerCreated) timer_delete(watchdog.timer);
  alarm(0);
  sigaction(watchdogSignal, &watchdog.previous, nullptr);
  if (watchdog.wasBlocked) {
    const sigset_t block = only(watchdogSignal);
    sigprocmask(SIG_BLOCK, &block, nullptr);
  }
  watchdog = Watchdog{};
  ending = noEnding;
}

void quitGame() {
  int none = noEnding;
  if (ending.compare_exchange_strong(none, quitting)) arm();
  carryOut();
}

void beginEndingBySignal(int signal) {
  int none = noEnding;
  if (!ending.compare_exchange_strong(none, signal)) dieBy(signal);
  arm();
}

void endOnPendingSignal() {
  if (ending.load() == noEnding) return;
  carryOut();
}

}  // namespace caveworld

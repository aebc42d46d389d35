// The one ending path, and the watchdog that ends the process should that path hang.
#include "app/Ending.h"

#include <GL/freeglut.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>

#include "sound/Musicwrapper.h"

namespace caveworld {

namespace {

// What the ending under way ends with: nothing yet, a quit's status 0, a lost display's status 1,
// or a signal's number.
constexpr int noEnding = 0;
constexpr int quitting = -1;
constexpr int displayLost = -2;
std::atomic<int> ending{noEnding};
static_assert(std::atomic<int>::is_always_lock_free, "signal handlers read and claim it");
// The sound is released once, also when one ending's release is interrupted by another's.
std::atomic<bool> soundReleased{false};

// SDL blocks SIGALRM in its threads and Mesa blocks every signal in its own, so it reaches the main
// thread, whatever that thread is waiting for.
constexpr int watchdogSignal = SIGALRM;
// The longest an ending may keep the process alive, exit's handlers included. A clean ending takes
// about 100 ms on a quiet machine (up to one tick's wait, the sound's release, exit), and several
// times that on a loaded one, most of it in exit (the GL driver's threads, the libraries' own
// clean-up). A step of the ending itself that hangs (the sound's release on a stalled device) is
// cut short at half the bound, so that the player is not kept waiting; exit gets what is left.
constexpr long boundMs = CAVEWORLD_ENDING_BOUND_MS;
constexpr long stepsBoundMs = boundMs / 2;
static_assert(stepsBoundMs > 0);
timespec began{};  // when the ending under way began

struct Watchdog {
  struct sigaction previous {};
  bool installed = false;
  bool wasBlocked = false;  // SIGALRM, in the mask the main loop was started with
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

// The process's real-time interval timer: unlike a POSIX timer it needs no queued-signal slot
// (`ulimit -i 0` leaves none), and unlike alarm() it counts below a second. setitimer is a bare
// system call on Linux, so the signal handlers may call it.
void setTimer(long ms) {
  itimerval once{};
  once.it_value.tv_sec = ms / 1000;
  once.it_value.tv_usec = ms % 1000 * 1000;
  setitimer(ITIMER_REAL, &once, nullptr);
}

long msSince(const timespec& then) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - then.tv_sec) * 1000 + (now.tv_nsec - then.tv_nsec) / 1'000'000;
}

// The ending did not finish in time: the main thread is stuck. Say so, then end the process with
// the status the ending would have given: exit's handlers, a sanitizer's leak check among them, are
// cut short, and the line tells. A stray SIGALRM, with no ending begun, ends the game as SIGALRM
// always would.
extern "C" void watchdogExpired(int) {
  const int how = ending.load();
  if (how == noEnding) dieBy(watchdogSignal);
  static constexpr char line[] = "caveworld: the game hung while ending and was cut short\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
  if (how == quitting) _exit(0);
  if (how == displayLost) _exit(1);
  dieBy(how);
}

// Claims the ending for `how` unless one is under way; async-signal-safe.
bool begin(int how) {
  int none = noEnding;
  if (!ending.compare_exchange_strong(none, how)) return false;
  clock_gettime(CLOCK_MONOTONIC, &began);
  setTimer(stepsBoundMs);
  return true;
}

// The watchdog stays armed through exit: its handlers and the libraries' destructors may hang too.
[[noreturn]] void exitWith(int status) {
  setTimer(std::max(1L, boundMs - msSince(began)));
  std::exit(status);
}

[[noreturn]] void carryOut(bool displayAlive) {
  if (!soundReleased.exchange(true)) release_sound();
  if (displayAlive) glutLeaveGameMode();
  const int how = ending.load();
  if (how == quitting) exitWith(0);
  if (how == displayLost) exitWith(1);
  dieBy(how);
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

  const sigset_t unblock = only(watchdogSignal);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &unblock, &before);
  watchdog.wasBlocked = sigismember(&before, watchdogSignal) == 1;
}

void tearDownWatchdog() {
  if (!watchdog.installed) return;
  setTimer(0);
  sigaction(watchdogSignal, &watchdog.previous, nullptr);
  if (watchdog.wasBlocked) {
    const sigset_t block = only(watchdogSignal);
    sigprocmask(SIG_BLOCK, &block, nullptr);
  }
  watchdog = Watchdog{};
  ending = noEnding;
  soundReleased = false;
}

void quitGame() {
  begin(quitting);
  carryOut(true);
}

void endOnLostDisplay() {
  begin(displayLost);
  carryOut(false);
}

void beginEndingBySignal(int signal) {
  if (!begin(signal)) dieBy(signal);
}

void endOnPendingSignal() {
  if (ending.load() == noEnding) return;
  carryOut(true);
}

}  // namespace caveworld

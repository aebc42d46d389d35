// How the game ends, against start-up on the recording fake. SIGTERM, SIGINT and SIGHUP are caught
// only while the main loop runs, acted on by the next tick (sound released, game mode left), then
// the process ends by the signal itself. A quit key and a close request to the window take the same
// path and exit with status 0; a lost display connection exits with 1, without a call into the
// display. When the main thread is stuck, or exit itself hangs, a watchdog ends the process with
// the same status and says so, also where no POSIX timer can be had; a termination signal ends it
// at once. Each case runs in a child process, since it ends one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/GlFake.h"
#include "support/SoundFake.h"

namespace caveworld {
namespace {

using test::callLog;
using test::fakeGlut;

void runStartUp() {
  char name[] = "caveworld";
  char* argv[] = {name, nullptr};
  runGame(1, argv);
}

// Start-up in which `signal` arrives just after the call named `at`; when the fake's main loop
// runs it fires the pending tick, once. The call log goes to stderr as game mode is left, so that
// the parent can see what ended the child.
void startUpWithSignalAt(std::string_view at, int signal) {
  fakeGlut().onCall = [at, signal](std::string_view name) {
    if (name == at) std::raise(signal);
    if (name == "glutMainLoop") test::fireTimer();
    if (name == "glutLeaveGameMode")
      for (const std::string& line : callLog()) std::fprintf(stderr, "%s\n", line.c_str());
  };
  runStartUp();
}

// Stands for a main thread that no longer comes back: a call blocked on a stalled audio device or
// on a display server that stopped answering. Should nothing end the process within 10 s of the
// watchdog's bound (which would hang a player's game for good), the child exits with status 3 and
// the case fails.
[[noreturn]] void stuck() {
  for (int i = 0; i < CAVEWORLD_ENDING_BOUND_MS / 1000 + 10; ++i) sleep(1);
  std::_Exit(3);
}

// What the watchdog says when it cuts an ending short.
constexpr const char* cutShort = "caveworld: the game hung while ending and was cut short\n";

// `ulimit -i 0`: no queued-signal slot, so no POSIX timer can be created; the watchdog then has
// to do without one. Should a timer still be had, the child says so and exits with status 4.
void withoutTimers() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_SIGPENDING, &none);
  sigevent quiet{};
  quiet.sigev_notify = SIGEV_NONE;
  timer_t probe{};
  if (timer_create(CLOCK_MONOTONIC, &quiet, &probe) != 0) return;
  std::fprintf(stderr, "a POSIX timer could still be created\n");
  std::_Exit(4);
}

struct Timers {
  const char* what;
  bool available;
};
constexpr Timers timerCases[] = {{"with a POSIX timer", true}, {"with no timer to be had", false}};

// Each case starts from fresh fakes; a death test's child inherits them so.
class TerminationSignals : public test::FakesTest {};
class TerminationSignal : public test::FakesTest, public testing::WithParamInterface<int> {};

TEST_P(TerminationSignal, TheNextTickReleasesTheSoundLeavesGameModeAndEndsByTheSignal) {
  const int signal = GetParam();
  EXPECT_EXIT(startUpWithSignalAt("glutMainLoop", signal), testing::KilledBySignal(signal),
              "glutMainLoop\\(\\)\nrelease_sound\\(\\)\nglutLeaveGameMode\\(\\)\n$");
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, TerminationSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string("SIG") + sigabbrev_np(info.param);
                         });

// The tick is stuck releasing the sound (a stalled audio device).
void stuckInTheTick(int signal) {
  test::fakeSound().onCall = [](std::string_view name) {
    if (name == "release_sound") stuck();
  };
  startUpWithSignalAt("glutMainLoop", signal);
}

// The main loop never gets to a tick (a display server that stopped answering).
void stuckBeforeAnyTick(int signal) {
  fakeGlut().onCall = [signal](std::string_view name) {
    if (name != "glutMainLoop") return;
    std::raise(signal);
    stuck();
  };
  runStartUp();
}

// Two signals, one after the other, while the main thread is stuck.
void twoSignalsWhileStuck(int first, int second) {
  fakeGlut().onCall = [first, second](std::string_view name) {
    if (name != "glutMainLoop") return;
    std::raise(first);
    std::raise(second);
    std::_Exit(3);  // no tick has run, and the watchdog has not fired yet
  };
  runStartUp();
}

// `env --block-signal=TERM caveworld`, and the signal comes before the main loop.
void blockedFromTheStart(int signal) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_BLOCK, &only, nullptr);
  startUpWithSignalAt("glutDisplayFunc", signal);
}

TEST_F(TerminationSignals, AStuckMainThreadIsEndedByTheSignalAllTheSame) {
  for (const Timers& timers : timerCases) {
    SCOPED_TRACE(timers.what);
    auto prepare = [&timers] {
      if (!timers.available) withoutTimers();
    };
    EXPECT_EXIT((prepare(), stuckInTheTick(SIGTERM)), testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT((prepare(), stuckBeforeAnyTick(SIGINT)), testing::KilledBySignal(SIGINT), "");
  }
}

TEST_F(TerminationSignals, ASecondSignalEndsTheProcessAtOnce) {
  EXPECT_EXIT(twoSignalsWhileStuck(SIGTERM, SIGHUP), testing::KilledBySignal(SIGHUP), "");
  EXPECT_EXIT(twoSignalsWhileStuck(SIGINT, SIGINT), testing::KilledBySignal(SIGINT), "");
}

// The signal is not lost while blocked, and once caught the tick ends the game by it as usual.
TEST_F(TerminationSignals, ASignalBlockedAtStartIsUnblockedAndActedOn) {
  EXPECT_EXIT(blockedFromTheStart(SIGTERM), testing::KilledBySignal(SIGTERM),
              "release_sound\\(\\)\nglutLeaveGameMode\\(\\)\n$");
}

TEST_F(TerminationSignals, BeforeTheMainLoopTheDefaultActionEndsTheProcessAtOnce) {
  EXPECT_EXIT(startUpWithSignalAt("glutKeyboardFunc", SIGTERM), testing::KilledBySignal(SIGTERM),
              "^$");
}

// nohup, or a script's background job: the starter asked for the signal to be ignored.
TEST_F(TerminationSignals, ASignalIgnoredAtStartStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);
        startUpWithSignalAt("glutMainLoop", SIGHUP);
        const bool ticked = !test::callsNamed("glutPostRedisplay").empty();
        std::exit(ticked && test::callsNamed("release_sound").empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The process's real-time interval timer, which the watchdog runs on, is stopped.
bool intervalTimerStopped() {
  itimerval now{};
  getitimer(ITIMER_REAL, &now);
  return now.it_value.tv_sec == 0 && now.it_value.tv_usec == 0;
}

TEST_F(TerminationSignals, WhenTheMainLoopReturnsTheDispositionsAreAsBefore) {
  sigset_t blocked, before, after;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGHUP);
  sigaddset(&blocked, SIGALRM);
  sigprocmask(SIG_BLOCK, &blocked, &before);
  runStartUp();
  EXPECT_TRUE(intervalTimerStopped()) << "the watchdog's timer";
  sigprocmask(SIG_SETMASK, &before, &after);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
  }
  for (const int signal : {SIGHUP, SIGALRM}) {
    EXPECT_EQ(sigismember(&after, signal), 1) << signal << ": blocked before, blocked after";
  }
}

// The player releases q in the main loop; the hook, if any, runs inside the sound's release.
void quitWhileReleasing(std::function<void()> duringRelease) {
  test::fakeSound().onCall = [duringRelease](std::string_view name) {
    if (name == "release_sound" && duringRelease) duringRelease();
  };
  fakeGlut().onCall = [](std::string_view name) {
    if (name == "glutMainLoop") fakeGlut().keyboardUp('q', 0, 0);
  };
  runStartUp();
}

class QuitKey : public test::FakesTest {};

// The audio device has stalled: closing it never returns. The watchdog still ends the game, with
// the quit's status 0, long before the stuck child gives up, and says so (e2e_hung_endings holds
// the game to the bound on a real stalled device).
TEST_F(QuitKey, AHungReleaseStillExitsWithStatusZero) {
  for (const Timers& timers : timerCases) {
    SCOPED_TRACE(timers.what);
    EXPECT_EXIT(
        {
          if (!timers.available) withoutTimers();
          quitWhileReleasing(stuck);
        },
        testing::ExitedWithCode(0), cutShort);
  }
}

// An exit handler that never returns (a library's clean-up stuck): the watchdog stays armed
// through exit.
TEST_F(QuitKey, AnExitHandlerThatNeverReturnsIsCutShort) {
  EXPECT_EXIT(
      {
        std::atexit([] { stuck(); });
        quitWhileReleasing(nullptr);
      },
      testing::ExitedWithCode(0), cutShort);
}

// Exit's handlers are slow on a loaded machine (the GL driver's threads, the libraries' clean-up):
// they have the rest of the bound, beyond the half that the ending's own steps get.
TEST_F(QuitKey, ExitHandlersHaveTheRestOfTheBound) {
  EXPECT_EXIT(
      {
        std::atexit([] { usleep(CAVEWORLD_ENDING_BOUND_MS * 600); });  // 0.6 of the bound
        quitWhileReleasing(nullptr);
      },
      testing::ExitedWithCode(0), "^$");
}

// A quit that does not hang ends at once, and the watchdog says nothing.
TEST_F(QuitKey, AQuitThatDoesNotHangIsNotCutShort) {
  EXPECT_EXIT(quitWhileReleasing(nullptr), testing::ExitedWithCode(0), "^$");
}

// Whoever sends a signal to a game stuck quitting will not wait for its watchdog.
TEST_F(QuitKey, ATerminationSignalDuringAHungQuitEndsTheGameAtOnceByIt) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(quitWhileReleasing([signal] {
                  std::raise(signal);
                  std::_Exit(3);  // the signal did not end the process, and no watchdog has fired
                }),
                testing::KilledBySignal(signal), "");
  }
}

}  // namespace
}  // namespace caveworld

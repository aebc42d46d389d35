// SIGTERM, SIGINT and SIGHUP against start-up on the recording fake: caught only while the main
// loop runs, acted on by the next tick (sound released, game mode left), then the process ends by
// the signal itself; when the main thread is stuck, a watchdog or a second signal ends it. Each
// case runs in a child process, since it ends one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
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
// on a display server that stopped answering. Should nothing end the process within 10 s (which
// would hang a player's game for good), the child exits with status 3 and the case fails.
[[noreturn]] void stuck() {
  for (int i = 0; i < 10; ++i) sleep(1);
  std::_Exit(3);
}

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
  EXPECT_EXIT(stuckInTheTick(SIGTERM), testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(stuckBeforeAnyTick(SIGINT), testing::KilledBySignal(SIGINT), "");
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

TEST_F(TerminationSignals, WhenTheMainLoopReturnsTheDispositionsAreAsBefore) {
  sigset_t blocked, before, after;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGHUP);
  sigprocmask(SIG_BLOCK, &blocked, &before);
  runStartUp();
  sigprocmask(SIG_SETMASK, &before, &after);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
  }
  EXPECT_EQ(sigismember(&after, SIGHUP), 1) << "a signal blocked before stays blocked after";
}

}  // namespace
}  // namespace caveworld

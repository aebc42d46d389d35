// SIGTERM, SIGINT and SIGHUP against start-up on the recording fake: caught only while the main
// loop runs, acted on by the next tick (sound released, game mode left), then the process ends by
// the signal itself. Each case runs in a child process, since it ends one.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "support/CallLog.h"
#include "support/GlFake.h"

namespace caveworld {
namespace {

using test::callLog;
using test::fakeGlut;

// Start-up in which `signal` arrives just after the call named `at`; when the fake's main loop
// runs it fires the pending tick, once. The call log goes to stderr as game mode is left, so that
// the parent can see what ended the child.
void startUpWithSignalAt(std::string_view at, int signal) {
  test::resetFakeGlut();
  fakeGlut().onCall = [at, signal](std::string_view name) {
    if (name == at) std::raise(signal);
    if (name == "glutMainLoop") test::fireTimer();
    if (name == "glutLeaveGameMode")
      for (const std::string& line : callLog()) std::fprintf(stderr, "%s\n", line.c_str());
  };
  char name[] = "caveworld";
  char* argv[] = {name, nullptr};
  runGame(1, argv);
}

class TerminationSignal : public testing::TestWithParam<int> {};

TEST_P(TerminationSignal, TheNextTickReleasesTheSoundLeavesGameModeAndEndsByTheSignal) {
  const int signal = GetParam();
  EXPECT_EXIT(startUpWithSignalAt("glutMainLoop", signal), testing::KilledBySignal(signal),
              "glutMainLoop\\(\\)\nrelease_sound\\(\\)\nglutLeaveGameMode\\(\\)\n$");
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, TerminationSignal, testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(TerminationSignals, BeforeTheMainLoopTheDefaultActionEndsTheProcessAtOnce) {
  EXPECT_EXIT(startUpWithSignalAt("glutReshapeWindow", SIGTERM),
              testing::KilledBySignal(SIGTERM), "^$");
}

// nohup, or a script's background job: the starter asked for the signal to be ignored.
TEST(TerminationSignals, ASignalIgnoredAtStartStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);
        startUpWithSignalAt("glutMainLoop", SIGHUP);
        const bool ticked = !test::callsNamed("glutPostRedisplay").empty();
        std::exit(ticked && test::callsNamed("release_sound").empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(TerminationSignals, WhenTheMainLoopReturnsTheDispositionsAreAsBefore) {
  test::resetFakeGlut();
  char name[] = "caveworld";
  char* argv[] = {name, nullptr};
  runGame(1, argv);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
  }
}

}  // namespace
}  // namespace caveworld

// The window system's ways of ending the game, against start-up on the recording fake: a close
// request to the window ends it as a quit key does; a lost display connection ends it with status 1
// and one line, releasing the sound but sending nothing more to the display; a window that is only
// hidden leaves the game running. Each ending runs in a child process, since it ends one.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/GlFake.h"
#include "support/SoundFake.h"

// Last: Xlib's macros (None, Bool) would clash with the names of the headers above.
#include <X11/Xlib.h>

namespace caveworld {
namespace {

using test::fakeGlut;

// The call log, on stderr, once exit's handlers run: the parent sees what the ending did.
void printCallLogAtExit() {
  std::atexit([] {
    for (const std::string& line : test::callLog()) std::fprintf(stderr, "%s\n", line.c_str());
  });
}

// Start-up whose main loop runs `event` once, as GLUT would on an event from the X server.
void startUpAndThen(void (*event)()) {
  static void (*pending)() = nullptr;
  pending = event;
  fakeGlut().onCall = [](std::string_view name) {
    if (name == "glutMainLoop") pending();
  };
  char name[] = "caveworld";
  char* argv[] = {name, nullptr};
  runGame(1, argv);
}

// Xlib calls the handler that start-up installed when it finds the connection broken.
void loseTheDisplay() {
  const XIOErrorHandler installed = XSetIOErrorHandler(nullptr);
  installed(nullptr);
}

class WindowWatch : public test::FakesTest {};

TEST_F(WindowWatch, ACloseRequestEndsTheGameAsAQuitKeyDoes) {
  EXPECT_EXIT(
      {
        printCallLogAtExit();
        startUpAndThen([] { fakeGlut().close(); });
      },
      testing::ExitedWithCode(0),
      "glutMainLoop\\(\\)\nrelease_sound\\(\\)\nglutLeaveGameMode\\(\\)\n$");
}

TEST_F(WindowWatch, ALostDisplayEndsTheGameWithStatusOneAndSendsItNothingMore) {
  EXPECT_EXIT(
      {
        printCallLogAtExit();
        startUpAndThen(loseTheDisplay);
      },
      testing::ExitedWithCode(1),
      "^caveworld: lost the connection to the "
      "display\n(.*\n)*glutMainLoop\\(\\)\nrelease_sound\\(\\)\n$");
}

// The display goes while a quit leaves game mode: the quit goes on to its status 0, and the sound,
// released already, is not released again.
TEST_F(WindowWatch, ADisplayLostDuringAQuitLetsTheQuitFinish) {
  EXPECT_EXIT(
      {
        printCallLogAtExit();
        startUpAndThen([] {
          fakeGlut().onCall = [](std::string_view name) {
            if (name == "glutLeaveGameMode") loseTheDisplay();
          };
          fakeGlut().keyboardUp('q', 0, 0);
        });
      },
      testing::ExitedWithCode(0),
      "^caveworld: lost the connection to the "
      "display\n(.*\n)*glutMainLoop\\(\\)\nrelease_sound\\(\\)\n"
      "glutLeaveGameMode\\(\\)\n$");
}

// An iconified or unmapped window still exists: the game plays on.
TEST_F(WindowWatch, AHiddenWindowThatStillExistsLeavesTheGameRunning) {
  startUpAndThen([] { fakeGlut().windowStatus(GLUT_HIDDEN); });
  EXPECT_EQ(test::callsNamed("release_sound").size(), 0u);
}

// freeglut destroys the window in its own clean-up at exit, which calls the close callback: an
// exit that is not the game's ending (a GLUT error, Xlib's default error handler) keeps its status,
// and no ending begins inside exit().
TEST_F(WindowWatch, TheCloseCallbackDoesNothingOnceTheProcessExits) {
  // A fresh process: freeglut's clean-up must be registered before start-up's own exit handler, as
  // in the game, and an earlier start-up in this process would have registered that already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] { fakeGlut().close(); });  // as glutInit registers freeglut's clean-up
        printCallLogAtExit();
        startUpAndThen([] { std::exit(7); });
      },
      testing::ExitedWithCode(7), "glutMainLoop\\(\\)\n$");
}

constexpr unsigned long gameWindow = 0x200002;

struct ErrorCase {
  const char* what;
  unsigned long resource;
  unsigned char code;
  bool passedOn;
};

// A frame that reached the X server after another client destroyed the window comes back as
// BadDrawable (MIT-SHM's PutImage) or BadWindow on it: the unmap before it ends the game, so the
// error must not, as Xlib's default handler would, with status 1. Every other error is passed on.
TEST_F(WindowWatch, OnlyErrorsOnTheGoneWindowAreLeftToTheUnmap) {
  const ErrorCase cases[] = {
      {"BadDrawable on the game's window", gameWindow, BadDrawable, false},
      {"BadWindow on the game's window", gameWindow, BadWindow, false},
      {"BadMatch on the game's window", gameWindow, BadMatch, true},
      {"BadDrawable on another window", gameWindow + 1, BadDrawable, true},
      {"BadWindow on another window", 0x400001, BadWindow, true},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::resetFakeGlut();
    fakeGlut().currentDrawable = gameWindow;
    static int passedOn;
    passedOn = 0;
    static ErrorCase current;
    current = c;
    const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) {
      ++passedOn;
      return 0;
    });
    startUpAndThen([] {
      const XErrorHandler installed = XSetErrorHandler(nullptr);
      XErrorEvent error{};
      error.type = 0;  // X_Error
      error.resourceid = current.resource;
      error.error_code = current.code;
      installed(nullptr, &error);
      XSetErrorHandler(installed);
    });
    XSetErrorHandler(before);
    EXPECT_EQ(passedOn, c.passedOn ? 1 : 0);
  }
}

}  // namespace
}  // namespace caveworld

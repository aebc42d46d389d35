// Close requests, a destroyed window and a lost display connection: GLUT reports the first two,
// Xlib the third.
#include "app/WindowWatch.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "app/Ending.h"

namespace caveworld {

namespace {

struct Watch {
  bool installed = false;
  Display* display = nullptr;  // the game's connection, and its window there
  GLXDrawable window = 0;
  XIOErrorHandler previousIOErrorHandler = nullptr;
  XErrorHandler previousErrorHandler = nullptr;
};
Watch watch;

// freeglut cleans up at exit (glutInit registers it with atexit), and destroying the window there
// calls the close callback: by then the process is ending already, by the game's own ending or
// another way (a GLUT error, Xlib's default error handler), and no ending may begin inside exit().
// Registered after glutInit, this runs before that clean-up.
bool exitBegun = false;
void noteExitBegun() {
  exitBegun = true;
}

// Called by Xlib inside whichever call found the connection broken; Xlib exits if it returns.
[[noreturn]] int displayConnectionLost(Display*) {
  std::fputs("caveworld: lost the connection to the display\n", stderr);
  endOnLostDisplay();
}

// A frame sent just before another client destroyed the window reaches the X server after the
// window has gone, and comes back as an error on it; the unmap that came first ends the game
// (windowStatusChanged). Every other error goes where it went before.
int windowErrors(Display* display, XErrorEvent* error) {
  const bool onTheGoneWindow = watch.window != 0 && error->resourceid == watch.window &&
                               (error->error_code == BadDrawable || error->error_code == BadWindow);
  return onTheGoneWindow ? 0 : watch.previousErrorHandler(display, error);
}

int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

// Asks the X server whether the game's window is still there. The one request that may fail has
// a handler of its own; errors of earlier requests go first to the handler they belong to.
bool windowExists() {
  if (watch.display == nullptr || watch.window == 0) return true;  // nothing to ask about
  XSync(watch.display, False);
  const XErrorHandler previous = XSetErrorHandler(ignoreError);
  XWindowAttributes attributes;
  const bool exists = XGetWindowAttributes(watch.display, watch.window, &attributes) != 0;
  XSetErrorHandler(previous);
  return exists;
}

}  // namespace

void windowClosed() {
  if (!exitBegun) quitGame();
}

void windowStatusChanged(int status) {
  if (status == GLUT_HIDDEN && !windowExists()) quitGame();
}

void watchWindow() {
  // freeglut calls the close callback as it handles the request, before it frees the window; the
  // ending never returns to it.
  glutCloseFunc(windowClosed);
  glutWindowStatusFunc(windowStatusChanged);
  if (watch.installed) return;
  static const bool exitNoted = std::atexit(noteExitBegun) == 0;
  (void)exitNoted;
  watch.display = glXGetCurrentDisplay();
  watch.window = glXGetCurrentDrawable();
  watch.previousIOErrorHandler = XSetIOErrorHandler(displayConnectionLost);
  watch.previousErrorHandler = XSetErrorHandler(windowErrors);
  watch.installed = true;
}

void unwatchWindow() {
  if (!watch.installed) return;
  XSetIOErrorHandler(watch.previousIOErrorHandler);
  XSetErrorHandler(watch.previousErrorHandler);
  watch = Watch{};
}

}  // namespace caveworld

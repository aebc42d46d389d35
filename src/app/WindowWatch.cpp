// Close requests, a destroyed window and a lost display connection: GLUT reports the first two,
// Xlib the third.
#include "app/WindowWatch.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "app/Ending.h"

namespace caveworld {

namespace {

XIOErrorHandler previousIOErrorHandler = nullptr;
bool watching = false;

// Called by Xlib inside whichever call found the connection broken; Xlib exits if it returns.
[[noreturn]] int displayConnectionLost(Display*) {
  std::fputs("caveworld: lost the connection to the display\n", stderr);
  endOnLostDisplay();
}

int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

// Asks the X server whether the current window is still there. Xlib reports a request on a
// destroyed window as an error, which by default ends the process, so the one request that may
// fail has a handler of its own; errors of earlier requests go first to the handler they belong to.
bool currentWindowExists() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  if (display == nullptr || window == 0) return true;  // nothing to ask about
  XSync(display, False);
  const XErrorHandler previous = XSetErrorHandler(ignoreError);
  XWindowAttributes attributes;
  const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
  XSetErrorHandler(previous);
  return exists;
}

}  // namespace

void windowClosed() {
  quitGame();
}

void windowStatusChanged(int status) {
  if (status == GLUT_HIDDEN && !currentWindowExists()) quitGame();
}

void watchWindow() {
  // freeglut calls the close callback as it handles the request, before it frees the window; the
  // ending never returns to it.
  glutCloseFunc(windowClosed);
  glutWindowStatusFunc(windowStatusChanged);
  if (watching) return;
  previousIOErrorHandler = XSetIOErrorHandler(displayConnectionLost);
  watching = true;
}

void unwatchWindow() {
  if (!watching) return;
  XSetIOErrorHandler(previousIOErrorHandler);
  watching = false;
}

}  // namespace caveworld

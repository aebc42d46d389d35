// The window system's ways of ending the game, each handed to the game's ending (Ending.h): a
// close request to its window (the ICCCM WM_DELETE_WINDOW message that a window manager or a task
// switcher sends) and the window's destruction by another client end it as a quit key does; the
// loss of the display connection (the X server gone, xkill, the session's end) ends it with status
// 1 and one line on stderr. Without this, freeglut would crash on the close request in game mode,
// or exit outside the ending, a destroyed window would leave the game running unseen for good, and
// Xlib would exit on a lost connection without releasing the sound.
#pragma once

namespace caveworld {

// For the current window, from the main loop on; the watchdog must be set up first.
void watchWindow();
// Puts Xlib's handlers back as they were before watchWindow.
void unwatchWindow();

// The callbacks watchWindow registers with GLUT. The close callback also runs when freeglut
// destroys the window at exit, and then does nothing.
void windowClosed();
// GLUT says "hidden" when the window is unmapped, which is what destroying a shown window does
// first; a window that was only iconified or unmapped still exists, and the game plays on.
void windowStatusChanged(int status);

}  // namespace caveworld

// How the game ends: by a quit key or a close request to its window (status 0), by the loss of its
// display connection (status 1), or by a termination signal (Signals.h: the signal's own default
// action). All take one path: arm the watchdog, release the sound, leave game mode, which gives
// back the keyboard and pointer grab and the screen (the video mode is never changed, so there is
// none to give back), and exit. A lost display gets nothing more sent to it: the X server has
// already let go of everything the game held there.
//
// The watchdog stays armed to the very end. Should anything on the way hang (the sound's release on
// a stalled audio device, whose closing waits on an audio thread blocked in write(); an exit
// handler; a library's clean-up), it writes one line on stderr and ends the process with the
// ending's own status: half of CAVEWORLD_ENDING_BOUND_MS after the ending began if one of the
// ending's own steps hangs, the whole of it if exit does (the build sets the bound).
#pragma once

namespace caveworld {

// Sets the watchdog up for the main loop: a SIGALRM handler, with SIGALRM unblocked.
void setUpWatchdog();
// Puts SIGALRM back as it was, stops the watchdog's timer and forgets an ending begun.
void tearDownWatchdog();

// The ending of a quit key or a close request; an ending already under way goes on instead.
[[noreturn]] void quitGame();

// The ending of a lost display connection: as quitGame, but with status 1 and no call into the
// display; an ending already under way goes on instead, without the display.
[[noreturn]] void endOnLostDisplay();

// For a termination signal's handler, and async-signal-safe: begins the ending by that signal
// (arms the watchdog; the next tick carries it out), or, should an ending be under way already,
// ends the process by the signal at once: whoever sent it will not wait.
void beginEndingBySignal(int signal);

// The tick's check: does nothing unless a signal's ending has begun, and then carries it out.
void endOnPendingSignal();

}  // namespace caveworld

// How the game ends: on a quit key, or on a termination signal (Signals.h). Both take one path:
// arm the watchdog, release the sound, leave game mode, which gives back the keyboard and pointer
// grab and the screen (the video mode is never changed, so there is none to give back), and exit:
// with status 0 for a quit key, by the signal's default action for a signal. The release can hang
// for good (a stalled audio device: closing it waits on an audio thread blocked in write()); the
// watchdog then ends the process with that same status within a second.
#pragma once

namespace caveworld {

// Sets the watchdog up for the main loop: a SIGALRM handler, unblocked, and a POSIX timer to raise
// it, or alarm() where no timer can be had (`ulimit -i 0` leaves no queued-signal slot for one).
void setUpWatchdog();
// Puts SIGALRM back as it was, deletes the timer, cancels any alarm and forgets an ending begun.
void tearDownWatchdog();

// The quit keys' ending; a signal's ending already under way goes on instead.
[[noreturn]] void quitGame();

// For a termination signal's handler, and async-signal-safe: begins the ending by that signal
// (arms the watchdog; the next tick carries it out), or, should an ending be under way already,
// ends the process by the signal at once: whoever sent it will not wait.
void beginEndingBySignal(int signal);

// The tick's check: does nothing unless a signal's ending has begun, and then carries it out.
void endOnPendingSignal();

}  // namespace caveworld

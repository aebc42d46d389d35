// How the game ends on SIGTERM, SIGINT or SIGHUP (kill, Ctrl-C, the end of a session): as the quit
// keys end it, then with the signal's own status, so that whoever sent it sees it obeyed. A handler
// can do next to nothing safely, so it only records the signal and arms a watchdog; the tick, which
// GLUT's main loop runs every 50 ms, acts on it. Should the main thread be stuck (a stalled audio
// device, a display server that stopped answering), no tick comes: the watchdog then ends the game
// by the signal half a second later, and a second termination signal ends it at once.
#pragma once

namespace caveworld {

// Catches the three signals from here on, except any the process was started with ignored (nohup,
// a script's background job): those stay ignored, as the starter asked. Those it catches are
// unblocked, should the game have inherited them blocked.
void catchTerminationSignals();
// Puts the three back as they were before catchTerminationSignals, with the signal mask and the
// watchdog's signal, and forgets a pending one.
void restoreTerminationSignals();
// Does nothing unless a signal is pending. Then: releases the sound, leaves game mode so that the
// desktop's video mode comes back, and ends the process by the signal's default action.
void endOnPendingSignal();

}  // namespace caveworld

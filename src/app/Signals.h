// SIGTERM, SIGINT and SIGHUP (kill, Ctrl-C, the end of a session) end the game as the quit keys
// do, then with the signal's own status, so that whoever sent it sees it obeyed (Ending.h). A
// handler can do next to nothing safely, so it only begins the ending and arms the watchdog; the
// tick, which GLUT's main loop runs every 50 ms, carries the ending out. Should the main thread be
// stuck, no tick comes and the watchdog ends the game; a second termination signal ends it at once.
#pragma once

namespace caveworld {

// Catches the three signals from here on, except any the process was started with ignored (nohup,
// a script's background job): those stay ignored, as the starter asked. Those it catches are
// unblocked, should the game have inherited them blocked. The watchdog must be set up first.
void catchTerminationSignals();
// Puts the three back as they were before catchTerminationSignals, with the signal mask.
void restoreTerminationSignals();

}  // namespace caveworld

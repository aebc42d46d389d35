// Start-up: brings GLUT up full screen, creates the one state cell, starts the sound, registers
// the three callbacks, readies the game's ending and hands control to GLUT's main loop.
#pragma once

#include <string>
#include <vector>

namespace caveworld {

// The vector handed to glutInit: the program's name (argv[0] after its last "/", or "caveworld"
// when there is no argv[0]) followed by the arguments.
std::vector<std::string> glutArguments(int argc, const char* const* argv);

// The whole start-up. The real glutMainLoop never returns: the process ends from inside it (a quit
// key, a close request, a signal, a lost display: Ending.h). Should a main loop return (only the
// tests' does), so does this, with 0, everything it set up for the ending put back.
int runGame(int argc, char** argv);

}  // namespace caveworld

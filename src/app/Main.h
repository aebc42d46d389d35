// Start-up: brings GLUT up full screen, creates the one state cell, starts the sound, registers
// the three callbacks and hands control to GLUT's main loop.
#pragma once

#include <string>
#include <vector>

namespace caveworld {

// The vector handed to glutInit: the program's name (argv[0] after its last "/", or "caveworld"
// when there is no argv[0]) followed by the arguments.
std::vector<std::string> glutArguments(int argc, const char* const* argv);

// The whole start-up. The real glutMainLoop never returns (the process ends from a quit key);
// should a main loop return, so does this, with 0.
int runGame(int argc, char** argv);

}  // namespace caveworld

// The game's one window, as start-up opens it: double-buffered, full screen in GLUT's game mode.
#pragma once

namespace caveworld {

// Opens the window and makes it current; glutInit must have run. Game mode keeps the screen's own
// size: the frame draws in normalised device coordinates and so fills whatever the screen is.
// Where the display server refuses game mode (Xvfb, some nested servers), one line on stderr says
// so and an ordinary window of 800 by 500, named caveworld, keeps the game playable.
void openWindow();

}  // namespace caveworld

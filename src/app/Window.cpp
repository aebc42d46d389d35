// Game mode, or the ordinary window in its place.
#include "app/Window.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace caveworld {

void openWindow() {
  glutInitDisplayMode(GLUT_DOUBLE);
  const int window = glutEnterGameMode();
  // The start-up order asks GLUT whether the display changed; the game does not use the answer.
  glutGameModeGet(GLUT_GAME_MODE_DISPLAY_CHANGED);
  if (window != 0) return;
  std::fputs("caveworld: full-screen game mode is not available, opening a window instead\n",
             stderr);
  glutCreateWindow("caveworld");
  glutReshapeWindow(800, 500);
}

}  // namespace caveworld

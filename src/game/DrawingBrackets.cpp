// The stroke-font text bracket; the other two brackets are templates in the header.
#include "game/DrawingBrackets.h"

#include <GL/freeglut.h>

namespace caveworld {

void drawStrokeString(std::string_view text) {
  for (const char c : text)
    glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN, static_cast<unsigned char>(c));
}

}  // namespace caveworld

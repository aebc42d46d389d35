// A filled square of half-side w, drawn as one GL_QUADS block.
#include "game/Cube.h"

#include "game/DrawingBrackets.h"

namespace caveworld {

void cube(float w) {
  drawPrimitive(GL_QUADS, [w] {
    glVertex2f(w, w);
    glVertex2f(w, -w);
    glVertex2f(-w, -w);
    glVertex2f(-w, w);
  });
}

}  // namespace caveworld

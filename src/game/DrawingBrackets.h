// The brackets every drawing of the game goes through: a block whose matrix changes are undone at
// its end, a glBegin/glEnd block, and a text in the stroke font.
#pragma once

#include <GL/gl.h>

#include <string_view>
#include <type_traits>

namespace caveworld {

namespace detail {
struct RestoreMatrixMode {
  GLint saved;
  ~RestoreMatrixMode() { glMatrixMode(static_cast<GLenum>(saved)); }
};
struct EndPrimitive {
  ~EndPrimitive() { glEnd(); }
};
}  // namespace detail

// Runs drawing with the current matrix saved. The matrix mode is restored even when drawing throws;
// the matrix is then left pushed, and the exception passes on.
template <class Drawing>
auto withPushedMatrix(Drawing&& drawing) {
  glPushMatrix();
  GLint saved = 0;
  glGetIntegerv(GL_MATRIX_MODE, &saved);
  if constexpr (std::is_void_v<std::invoke_result_t<Drawing&>>) {
    {
      detail::RestoreMatrixMode restore{saved};
      drawing();
    }
    glPopMatrix();
  } else {
    auto result = [&] {
      detail::RestoreMatrixMode restore{saved};
      return drawing();
    }();
    glPopMatrix();
    return result;
  }
}

// Runs drawing between glBegin(mode) and glEnd(); glEnd runs even when drawing throws.
template <class Drawing>
auto drawPrimitive(GLenum mode, Drawing&& drawing) {
  glBegin(mode);
  detail::EndPrimitive end;
  return drawing();
}

// One glutStrokeCharacter per character, in the current colour; the pen stays advanced afterwards.
void drawStrokeString(std::string_view text);

}  // namespace caveworld

// Bringing up the real window once per process, as start-up does.
#include "support/GameWindow.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "app/Window.h"
#include "game/Display.h"

namespace caveworld::test {
namespace {

// Mesa's driver leaks a few bytes of its own at exit and is unloaded before the leak report, which
// then cannot name it. Keeping the loaded drivers mapped lets tests/support/lsan.supp suppress
// exactly them.
void keepGlDriversLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string_view path = info->dlpi_name;
        if (path.find("/dri/") != std::string_view::npos && path.ends_with("_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

// GLUT's default reshape sets the viewport; the first frames wait for it and the first expose.
void settle() {
  for (int i = 0; i < 200; ++i) {
    glutMainLoopEvent();
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    if (i > 10 && v[2] == glutGet(GLUT_WINDOW_WIDTH) && v[3] == glutGet(GLUT_WINDOW_HEIGHT)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

StateCell& open(const char* programName) {
  static StateCell cell{initialState(seedGenerator(1), true, 0)};
  static std::string name = programName;  // glutInit may keep argv[0]
  int argc = 1;
  char* argv[] = {name.data(), nullptr};
  glutInit(&argc, argv);
  openWindow();
  bindStateCell(cell);
  glutDisplayFunc(display);
  keepGlDriversLoaded();
  settle();
  return cell;
}

}  // namespace

StateCell& gameWindow(const char* programName) {
  static StateCell& cell = open(programName);
  return cell;
}

}  // namespace caveworld::test

// Recording definitions of the GL and GLUT entry points that the game and its start-up call, with
// C linkage and the signatures of the system headers, so the game's code links against them
// unchanged.
#include "support/GlFake.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>

#include "support/CallLog.h"

// freeglut on Linux names a font by the address of its object; the game writes in this one.
extern "C" {
// Only the address of this object matters: GLUT_STROKE_MONO_ROMAN stands for it, so a font the
// game passes can be recognised by comparing pointers.
void* glutStrokeMonoRoman = nullptr;
}

namespace caveworld::test {

// The one font the fake knows is written by name; any other pointer is written by its %p address,
// which can differ from run to run, so tests should not compare such lines literally.
std::string pointerText(const void* p) {
  if (p == GLUT_STROKE_MONO_ROMAN) return "GLUT_STROKE_MONO_ROMAN";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

FakeGlut& fakeGlut() {
  static FakeGlut fake;
  return fake;
}

void resetFakeGlut() {
  // Assigning a fresh FakeGlut drops every callback, counter and onCall hook, and restores
  // recording to true and gameModeWindow to 1. The call log lives outside FakeGlut, so it is
  // cleared separately.
  fakeGlut() = FakeGlut{};
  clearCallLog();
}

void fireTimer() {
  FakeGlut& f = fakeGlut();
  auto* callback = f.timer;
  // Clearing the timer before the call matters: a callback that re-registers through glutTimerFunc
  // leaves its new timer pending, instead of having it wiped once it returns.
  f.timer = nullptr;
  if (callback != nullptr) callback(f.timerValue);
}

std::vector<std::string> callsNamed(const std::string& name) {
  std::vector<std::string> found;
  // The "(" makes the name match exactly: callsNamed("glutKeyboard") matches no line, and
  // callsNamed("glBegin") returns only glBegin calls.
  const std::string prefix = name + "(";
  for (const std::string& line : callLog())
    if (line.starts_with(prefix)) found.push_back(line);
  return found;
}

namespace {
template <class... Args>
void log(std::string_view name, const Args&... args) {
  FakeGlut& f = fakeGlut();
  // The line is logged before onCall runs, so the hook already sees it in the log. onCall still
  // runs when recording is off.
  if (f.recording) record(name, args...);
  if (f.onCall) f.onCall(name);
}
}  // namespace

}  // namespace caveworld::test

using caveworld::test::fakeGlut;
using caveworld::test::log;

extern "C" {

// OpenGL.
void glClear(GLbitfield mask) {
  log("glClear", mask);
}
void glLoadIdentity() {
  log("glLoadIdentity");
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  log("glViewport", x, y, width, height);
}
void glMatrixMode(GLenum mode) {
  fakeGlut().matrixMode = static_cast<int>(mode);
  log("glMatrixMode", mode);
}
void glGetIntegerv(GLenum pname, GLint* params) {
  log("glGetIntegerv", pname);
  // Only GL_MATRIX_MODE gets an answer, taken from the mode glMatrixMode last set; any other query
  // leaves *params untouched.
  if (pname == GL_MATRIX_MODE && params != nullptr) *params = fakeGlut().matrixMode;
}
void glPushMatrix() {
  auto& f = fakeGlut();
  // The depth is raised before the maximum is taken. Push, push, pop leaves matrixDepth 1 and
  // maxMatrixDepth 2.
  f.maxMatrixDepth = std::max(f.maxMatrixDepth, ++f.matrixDepth);
  log("glPushMatrix");
}
void glPopMatrix() {
  --fakeGlut().matrixDepth;
  log("glPopMatrix");
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  log("glTranslatef", x, y, z);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
  log("glScalef", x, y, z);
}
void glBegin(GLenum mode) {
  ++fakeGlut().beginDepth;
  log("glBegin", mode);
}
void glEnd() {
  --fakeGlut().beginDepth;
  log("glEnd");
}
void glVertex2f(GLfloat x, GLfloat y) {
  log("glVertex2f", x, y);
}
void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
  log("glColor3f", red, green, blue);
}

// GLUT: start-up.
void glutInit(int* pargc, char** argv) {
  auto& f = fakeGlut();
  f.initArgs.clear();
  // A null pargc counts as 0 arguments. The line is built by hand because argv is a char** and not
  // one of the argText types: one argument "prog" gives "glutInit(1,prog)".
  const int argc = pargc != nullptr ? *pargc : 0;
  std::string line = "glutInit(" + std::to_string(argc);
  for (int i = 0; i < argc && argv != nullptr; ++i) {
    f.initArgs.emplace_back(argv[i]);
    line += ",";
    line += argv[i];
  }
  // initArgs is filled even when recording is off; only the log line depends on recording.
  if (f.recording) caveworld::test::callLog().push_back(line + ")");
  if (f.onCall) f.onCall("glutInit");
}
void glutInitDisplayMode(unsigned int displayMode) {
  log("glutInitDisplayMode", displayMode);
}
int glutEnterGameMode() {
  log("glutEnterGameMode");
  // A test sets gameModeWindow to 0 to make start-up take its refused-game-mode path.
  return fakeGlut().gameModeWindow;
}
int glutGameModeGet(GLenum query) {
  log("glutGameModeGet", query);
  return 1;  // the game does not use the answer
}
int glutCreateWindow(const char* title) {
  log("glutCreateWindow", title != nullptr ? title : "");
  return 1;  // the game does not use the window's id
}
void glutReshapeWindow(int width, int height) {
  log("glutReshapeWindow", width, height);
}
void glutMainLoop() {
  log("glutMainLoop");
}
void glutLeaveGameMode() {
  log("glutLeaveGameMode");
}

// GLUT: registrations keep the callback for the test to fire.
void glutDisplayFunc(void (*callback)()) {
  fakeGlut().display = callback;
  log("glutDisplayFunc", callback);
}
void glutTimerFunc(unsigned int time, void (*callback)(int), int value) {
  auto& f = fakeGlut();
  // Each registration replaces any pending timer. The delay is only logged and never waited for;
  // the timer runs when a test calls fireTimer().
  f.timer = callback;
  f.timerValue = value;
  log("glutTimerFunc", time, callback, value);
}
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) {
  fakeGlut().keyboard = callback;
  log("glutKeyboardFunc", callback);
}
void glutKeyboardUpFunc(void (*callback)(unsigned char, int, int)) {
  fakeGlut().keyboardUp = callback;
  log("glutKeyboardUpFunc", callback);
}
void glutSpecialFunc(void (*callback)(int, int, int)) {
  fakeGlut().special = callback;
  log("glutSpecialFunc", callback);
}
void glutSpecialUpFunc(void (*callback)(int, int, int)) {
  fakeGlut().specialUp = callback;
  log("glutSpecialUpFunc", callback);
}
void glutMouseFunc(void (*callback)(int, int, int, int)) {
  fakeGlut().mouse = callback;
  log("glutMouseFunc", callback);
}
void glutCloseFunc(void (*callback)()) {
  fakeGlut().close = callback;
  log("glutCloseFunc", callback);
}
void glutWindowStatusFunc(void (*callback)(int)) {
  fakeGlut().windowStatus = callback;
  log("glutWindowStatusFunc", callback);
}

// GLX: the window behind the current context, which the fake does not have.
Display* glXGetCurrentDisplay() {
  log("glXGetCurrentDisplay");
  // Always null, so code that needs a display must cope with having none.
  return nullptr;
}
GLXDrawable glXGetCurrentDrawable() {
  log("glXGetCurrentDrawable");
  return fakeGlut().currentDrawable;
}

// GLUT: frames.
void glutPostRedisplay() {
  log("glutPostRedisplay");
}
void glutSwapBuffers() {
  log("glutSwapBuffers");
}
void glutStrokeCharacter(void* font, int character) {
  // The font goes through pointerText, so GLUT_STROKE_MONO_ROMAN shows up in the log by name.
  log("glutStrokeCharacter", static_cast<const void*>(font), character);
}

}  // extern "C"

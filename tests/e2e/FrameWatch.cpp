// Counts the frames a window is drawn, for the end-to-end scripts: they must know that the game has
// drawn frames since it read their keys, also where a frame shows the same picture as the one
// before (the title and the introduction pages stand still), and they let a stopped game run for a
// number of its own frames, however slow the machine. The X DAMAGE extension reports every drawing
// into the window, whatever it draws; a frame of the game covers the whole window once.
//
// Usage: framewatch WINDOW FRAMES SECONDS [PID]. Waits until the drawing reported since the watch
// began covers the window's area FRAMES times. With PID, a stopped process: it is let go on
// (SIGCONT) once the watch has begun, and stopped again (SIGSTOP) as soon as the frames are drawn
// or the time is up. Exits 0 once the frames are drawn, 1 when the window is destroyed (the game
// ended), 3 when SECONDS pass first, 2 when it cannot watch.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool windowError = false;

// The window may be gone before the watch begins: a game that has ended.
int noteError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    windowError = true;
    return 0;
  }
  std::fprintf(stderr, "framewatch: X error %d\n", error->error_code);
  std::exit(2);
}

[[noreturn]] void usage() {
  std::fputs("usage: framewatch WINDOW FRAMES SECONDS [PID]\n", stderr);
  std::exit(2);
}

[[noreturn]] void windowGone() {
  std::fputs("framewatch: the window is gone\n", stderr);
  std::exit(1);
}

long number(const char* text, int base) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, base);
  if (end == text || *end != '\0' || value < 1) usage();
  return value;
}

// Reads what the server has sent; true once `wanted` pixels have been drawn in all.
bool takeEvents(Display* display, Window window, int damageEvent, long long wanted,
                long long& drawn) {
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == window) windowGone();
    if (event.type != damageEvent + XDamageNotify) continue;
    const XRectangle& area = reinterpret_cast<XDamageNotifyEvent*>(&event)->area;
    drawn += static_cast<long long>(area.width) * area.height;
    if (drawn >= wanted) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) usage();
  const Window window = static_cast<Window>(number(argv[1], 0));
  const long frames = number(argv[2], 10);
  char* end = nullptr;
  const double seconds = std::strtod(argv[3], &end);
  if (*end != '\0' || seconds <= 0) usage();
  const pid_t process = argc == 5 ? static_cast<pid_t>(number(argv[4], 10)) : 0;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("framewatch: cannot open the display\n", stderr);
    return 2;
  }
  XSetErrorHandler(noteError);
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fputs("framewatch: the X server has no DAMAGE extension\n", stderr);
    return 2;
  }
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) windowGone();
  XSelectInput(display, window, StructureNotifyMask);
  XDamageCreate(display, window, XDamageReportRawRectangles);
  XSync(display, False);
  if (windowError) windowGone();
  // The server reports the whole window as damaged when the watch begins: what it has reported up
  // to here may be that, not a frame.
  long long drawn = 0;
  takeEvents(display, window, damageEvent, std::numeric_limits<long long>::max(), drawn);
  drawn = 0;

  if (process != 0) kill(process, SIGCONT);
  const long long wanted = static_cast<long long>(attributes.width) * attributes.height * frames;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (takeEvents(display, window, damageEvent, wanted, drawn)) {
      if (process != 0) kill(process, SIGSTOP);
      return 0;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  if (process != 0) kill(process, SIGSTOP);
  std::fprintf(stderr, "framewatch: %.2f frames drawn in %s s, not %ld\n",
               static_cast<double>(drawn) / (static_cast<double>(wanted) / frames), argv[3],
               frames);
  return 3;
}

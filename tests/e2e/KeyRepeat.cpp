// Switches the X server's key auto-repeat on or off (what `xset r on|off` does), so that the
// end-to-end scripts decide whether a held key repeats. Usage: keyrepeat on|off
#include <X11/Xlib.h>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  if (argc != 2 || (std::string_view(argv[1]) != "on" && std::string_view(argv[1]) != "off")) {
    std::fputs("usage: keyrepeat on|off\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("keyrepeat: cannot open the display\n", stderr);
    return 1;
  }
  if (std::string_view(argv[1]) == "on") {
    XAutoRepeatOn(display);
  } else {
    XAutoRepeatOff(display);
  }
  XCloseDisplay(display);  // flushes the request
  return 0;
}

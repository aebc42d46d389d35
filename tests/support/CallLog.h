// The log of the recording GL/GLUT fake: every call the game makes, with all its arguments, as one
// line of text. Floats are written as their exact bits beside a readable value, so a test that
// compares lines compares the arguments bit for bit.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace caveworld::test {

std::vector<std::string>& callLog();
inline void clearCallLog() {
  callLog().clear();
}

inline std::string argText(float f) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.9g=0x%08X", static_cast<double>(f),
                std::bit_cast<std::uint32_t>(f));
  return buf;
}
inline std::string argText(double d) {
  return argText(static_cast<float>(d));
}
template <class I>
requires std::is_integral_v<I> std::string argText(I i) {
  return std::to_string(i);
}
inline std::string argText(std::string_view s) {
  return std::string(s);
}
inline std::string argText(const char* s) {
  return s;
}

// Opaque pointers (GLUT's font handles) by name where the fake knows them, else by address.
std::string pointerText(const void* p);
inline std::string argText(const void* p) {
  return pointerText(p);
}

// A registered callback, by address: compare with call("glutTimerFunc", 50u, &tick, 0).
template <class R, class... A>
std::string argText(R (*f)(A...)) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "fn@%#jx",
                static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(f)));
  return buf;
}

// call("glVertex2f", 1.0f, -0.5f) == "glVertex2f(1=0x3F800000,-0.5=0xBF000000)"
template <class... Args>
std::string call(std::string_view name, const Args&... args) {
  std::string line(name);
  line += '(';
  bool first = true;
  ((line += (first ? "" : ","), line += argText(args), first = false), ...);
  line += ')';
  return line;
}

template <class... Args>
void record(std::string_view name, const Args&... args) {
  callLog().push_back(call(name, args...));
}

}  // namespace caveworld::test

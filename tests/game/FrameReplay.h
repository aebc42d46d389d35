// Reads the fake's call log back as a picture: every primitive with its vertices in normalised
// device coordinates and their colours, and every stroke character with its pen position. Lets
// the frame tests check where things land on the screen, independent of how the code nests its
// matrix blocks. The modelview is tracked as scale and translation, the only transforms the game
// makes; the stroke font's pen advance is the mono Roman width of freeglut.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace caveworld::test {

// One logged call with its arguments as text; floats are read back from their exact bits.
struct LoggedCall {
  std::string name;
  std::vector<std::string> args;
  float f(std::size_t i) const;
  long long i(std::size_t i) const;
};
LoggedCall parseCall(const std::string& line);
std::vector<LoggedCall> parsedLog();

struct Rgb {
  float r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Vertex {
  float x, y;     // as given to glVertex2f
  double sx, sy;  // on the screen, normalised device coordinates
  Rgb colour;     // current when the vertex was given
};

struct Primitive {
  long long mode;
  std::vector<Vertex> vertices;
  std::size_t endCall;  // index of its glEnd in the log
};

struct Glyph {
  int code;
  double sx, sy;      // pen position on the screen when the character is drawn
  double unitHeight;  // screen height of one font unit
  Rgb colour;
};

struct Picture {
  std::vector<Primitive> primitives;
  std::vector<Glyph> glyphs;
  std::string text() const;  // the characters drawn, in order
};

inline constexpr double monoRomanAdvance = 104.76;  // font units per character

// The colour current before the log begins is `start` (OpenGL's initial white by default).
Picture replay(const std::vector<std::string>& log, Rgb start = {1.0f, 1.0f, 1.0f});

}  // namespace caveworld::test

// Replays the fake's call log as a picture; see FrameReplay.h.
#include "FrameReplay.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <stdexcept>

#include "support/CallLog.h"

namespace caveworld::test {

// Reads the float from the hex bits after "=0x" in the argument text, so the value is exact rather
// than a rounded decimal. It throws runtime_error when the argument has no "=0x", and at() throws
// out_of_range when the index is past the end.
float LoggedCall::f(std::size_t index) const {
  const std::string& a = args.at(index);
  const auto bits = a.find("=0x");
  if (bits == std::string::npos) throw std::runtime_error("not a float argument: " + a);
  return std::bit_cast<float>(
      static_cast<std::uint32_t>(std::stoul(a.substr(bits + 3), nullptr, 16)));
}

// Parses the argument as a whole number; stoll throws on text that is not a number, such as a font
// name.
long long LoggedCall::i(std::size_t index) const {
  return std::stoll(args.at(index));
}

// Splits "name(a,b)" into the name and the text between the commas. For example,
// "glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN,51)" gives two arguments. A line without '(' gives
// the whole line as the name and no arguments.
LoggedCall parseCall(const std::string& line) {
  LoggedCall call;
  const auto open = line.find('(');
  call.name = line.substr(0, open);
  if (open == std::string::npos) return call;
  // Drops the '(' and the line's last character, which is taken to be ')'. "glEnd()" leaves an
  // empty inside and so no arguments.
  const std::string inside = line.substr(open + 1, line.size() - open - 2);
  std::size_t start = 0;
  // Because start may equal the size, a trailing comma still yields an empty last argument.
  while (!inside.empty() && start <= inside.size()) {
    const auto comma = inside.find(',', start);
    call.args.push_back(inside.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return call;
}

std::vector<LoggedCall> parsedLog() {
  std::vector<LoggedCall> calls;
  for (const std::string& line : callLog()) calls.push_back(parseCall(line));
  return calls;
}

// Joins the glyph codes as characters, in the order they were drawn.
std::string Picture::text() const {
  std::string s;
  for (const Glyph& g : glyphs) s += static_cast<char>(g.code);
  return s;
}

namespace {
// Models only a scale and a translation on each axis: a point maps to (sx x + tx, sy y + ty).
// Rotation is not represented.
struct Transform {
  double sx = 1, sy = 1, tx = 0, ty = 0;
};
}  // namespace

// Walks the log once. It keeps a stack of transforms that starts at the identity, a current colour
// that starts at `start`, and the open primitive. Calls it does not know are skipped.
Picture replay(const std::vector<std::string>& log, Rgb start) {
  Picture picture;
  std::vector<Transform> stack{Transform{}};
  Rgb colour = start;
  Primitive* open = nullptr;  // the last element while a block is open; no push_back meanwhile
  for (std::size_t n = 0; n < log.size(); ++n) {
    const LoggedCall call = parseCall(log[n]);
    // m names the top of the stack as the call begins; the push and pop branches, which change the
    // stack, never use it.
    Transform& m = stack.back();
    if (call.name == "glLoadIdentity") {
      m = Transform{};
    } else if (call.name == "glPushMatrix") {
      stack.push_back(stack.back());
    } else if (call.name == "glPopMatrix") {
      // Popping the last transform is recorded as a test failure and the stack is kept, so the
      // replay goes on.
      if (stack.size() == 1)
        ADD_FAILURE() << "glPopMatrix with an empty stack at call " << n;
      else
        stack.pop_back();
    } else if (call.name == "glTranslatef") {
      // The translation is scaled by the current scale. After glScalef(2,2), glTranslatef(1,0)
      // moves tx by 2.
      m.tx += m.sx * call.f(0);
      m.ty += m.sy * call.f(1);
    } else if (call.name == "glScalef") {
      m.sx *= call.f(0);
      m.sy *= call.f(1);
    } else if (call.name == "glColor3f") {
      colour = {call.f(0), call.f(1), call.f(2)};
    } else if (call.name == "glBegin") {
      if (open != nullptr) ADD_FAILURE() << "glBegin inside glBegin/glEnd at call " << n;
      // The new primitive gets its mode as an integer and no vertices; its endCall stays 0 until a
      // glEnd.
      picture.primitives.push_back({call.i(0), {}, 0});
      open = &picture.primitives.back();
    } else if (call.name == "glEnd") {
      // A glEnd with no open block only clears the pointer and is not reported.
      if (open != nullptr) open->endCall = n;
      open = nullptr;
    } else if (call.name == "glVertex2f") {
      const float x = call.f(0), y = call.f(1);
      if (open == nullptr)
        ADD_FAILURE() << "glVertex2f outside glBegin/glEnd at call " << n;
      else
        open->vertices.push_back({x, y, m.sx * x + m.tx, m.sy * y + m.ty, colour});
    } else if (call.name == "glutStrokeCharacter") {
      // The glyph records its code, the current origin, sy as its size and the colour. The origin
      // then moves right by monoRomanAdvance times sx, so the next character is placed after it.
      picture.glyphs.push_back({static_cast<int>(call.i(1)), m.tx, m.ty, m.sy, colour});
      m.tx += m.sx * monoRomanAdvance;
    }
  }
  return picture;
}

}  // namespace caveworld::test

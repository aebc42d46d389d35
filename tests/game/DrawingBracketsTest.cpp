// The drawing brackets every drawing goes through: the pushed-matrix block, the glBegin/glEnd block
// and the stroke-font text; and the cube, which uses one of them.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/Cube.h"
#include "game/DrawingBrackets.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/GlFake.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using Log = std::vector<std::string>;

// The tests below expect the call log to start empty for each test, and one test clears it itself
// when it checks a second drawing alone.
class Brackets : public test::FakesTest {};

TEST_F(Brackets, PushedMatrixSavesAndRestoresTheModeAroundTheDrawing) {
  // The mode is read just after the push and set back, here GL_MODELVIEW, just before the pop; the
  // drawing's return value comes back out unchanged.
  const int result = withPushedMatrix([] {
    glTranslatef(1.0f, 2.0f, 0.0f);
    return 7;
  });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(callLog(), (Log{call("glPushMatrix"), call("glGetIntegerv", GL_MATRIX_MODE),
                            call("glTranslatef", 1.0f, 2.0f, 0.0f),
                            call("glMatrixMode", GL_MODELVIEW), call("glPopMatrix")}));
  // A depth of zero means the push and the pop were balanced.
  EXPECT_EQ(test::fakeGlut().matrixDepth, 0);
}

// When the drawing throws, the mode is set back but glPopMatrix is never logged, so a caller that
// catches the exception is left with one matrix still pushed.
TEST_F(Brackets, AFailingDrawingStillRestoresTheModeButLeavesTheMatrixPushed) {
  EXPECT_THROW(withPushedMatrix([] { throw std::runtime_error("drawing failed"); }),
               std::runtime_error);
  EXPECT_EQ(callLog(), (Log{call("glPushMatrix"), call("glGetIntegerv", GL_MATRIX_MODE),
                            call("glMatrixMode", GL_MODELVIEW)}));
  EXPECT_EQ(test::fakeGlut().matrixDepth, 1);
}

// glEnd follows glBegin even for an empty drawing or one that throws, so no glBegin block is left
// open.
TEST_F(Brackets, PrimitiveWrapsTheDrawingEvenAnEmptyOrFailingOne) {
  drawPrimitive(GL_LINES, [] {});
  EXPECT_EQ(callLog(), (Log{call("glBegin", GL_LINES), call("glEnd")}));

  test::clearCallLog();
  EXPECT_THROW(drawPrimitive(GL_POLYGON,
                             [] {
                               glVertex2f(0.5f, 0.25f);
                               throw std::runtime_error("drawing failed");
                             }),
               std::runtime_error);
  EXPECT_EQ(callLog(),
            (Log{call("glBegin", GL_POLYGON), call("glVertex2f", 0.5f, 0.25f), call("glEnd")}));
}

TEST_F(Brackets, StrokeStringDrawsOneCharacterCallPerCharacterAndNothingElse) {
  drawStrokeString("");
  EXPECT_TRUE(callLog().empty());
  // Each character is passed as its character code: '3' 51, '0' 48, '5' 53, the space 32, 'A' 65.
  drawStrokeString("305 A");
  const void* font = GLUT_STROKE_MONO_ROMAN;
  EXPECT_EQ(callLog(),
            (Log{call("glutStrokeCharacter", font, 51), call("glutStrokeCharacter", font, 48),
                 call("glutStrokeCharacter", font, 53), call("glutStrokeCharacter", font, 32),
                 call("glutStrokeCharacter", font, 65)}));
  // The fake writes the font by its name rather than as a pointer value, so a log line can be
  // compared with fixed text.
  EXPECT_EQ(callLog().front(), "glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN,51)");
}

TEST_F(Brackets, CubeIsOneQuadAroundTheOrigin) {
  // A cube of size 0.5 is one GL_QUADS block with corners at plus and minus 0.5, starting at the
  // top right and going clockwise.
  cube(0.5f);
  EXPECT_EQ(callLog(), (Log{call("glBegin", GL_QUADS), call("glVertex2f", 0.5f, 0.5f),
                            call("glVertex2f", 0.5f, -0.5f), call("glVertex2f", -0.5f, -0.5f),
                            call("glVertex2f", -0.5f, 0.5f), call("glEnd")}));
}

}  // namespace
}  // namespace caveworld

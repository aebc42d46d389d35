// Trees and waterfalls: what a strip's entity draws. The timing of the bar and the drip is a rule,
// tested in RulesTest.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameReplay.h"
#include "game/WorldView.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using Log = std::vector<std::string>;

class DrawEntity : public test::FakesTest {
 protected:
  // The quarter-width b of a strip one column wide. In the tests below only this b gives caps or a
  // waterfall; 0.015625, 0.01875 and 0.6 give neither.
  static constexpr float oneColumn = 0.009375f;
};

TEST_F(DrawEntity, NothingDrawsNothingNotEvenAColour) {
  // With E_None not even glColor3f is logged, so the colour already in force stays as it was.
  drawEntity(1.0f, 0.5f, EntityType::E_None, 1.2f, oneColumn, 30.0f);
  EXPECT_TRUE(callLog().empty());
}

TEST_F(DrawEntity, TreeInAOneColumnStripIsABlackBarWithCaps) {
  // H = 1.5, time 50: foot 0, top 0.75 above the floor at -0.5.
  drawEntity(1.0f, 0.5f, EntityType::E_Tree, 1.2f, oneColumn, 50.0f);
  const float left = 1.2f - oneColumn, right = 1.2f + oneColumn;
  EXPECT_EQ(callLog(),
            (Log{call("glBegin", GL_LINES), call("glColor3f", 0.0f, 0.0f, 0.0f),
                 call("glVertex2f", 1.2f, -0.5f), call("glVertex2f", 1.2f, 0.25f), call("glEnd"),
                 call("glBegin", GL_LINES), call("glVertex2f", left, -0.5f),
                 call("glVertex2f", right, -0.5f), call("glVertex2f", left, 0.25f),
                 call("glVertex2f", right, 0.25f), call("glEnd")}));
}

TEST_F(DrawEntity, TreeAtTimeZeroLiesOnTheFloor) {
  // At time zero the tree has no height: all six vertices, of the bar and of both caps, lie at y =
  // -0.2.
  drawEntity(0.3f, 0.2f, EntityType::E_Tree, 1.0f, oneColumn, 0.0f);
  std::size_t vertices = 0;
  for (const test::LoggedCall& c : test::parsedLog())
    if (c.name == "glVertex2f") {
      ++vertices;
      // The exact comparison holds because f rebuilds the float from its logged bits.
      EXPECT_EQ(c.f(1), -0.2f);
    }
  EXPECT_EQ(vertices, 6u);
}

TEST_F(DrawEntity, TreeInAWiderStripHasNoCaps) {
  // Every b wider than one column draws the bar alone, with the same five calls.
  for (const float b : {0.015625f, 0.01875f, 0.6f}) {
    test::clearCallLog();
    drawEntity(1.0f, 0.5f, EntityType::E_Tree, 1.2f, b, 50.0f);
    EXPECT_EQ(callLog(), (Log{call("glBegin", GL_LINES), call("glColor3f", 0.0f, 0.0f, 0.0f),
                              call("glVertex2f", 1.2f, -0.5f), call("glVertex2f", 1.2f, 0.25f),
                              call("glEnd")}))
        << "b = " << b;
  }
}

TEST_F(DrawEntity, WaterfallInAOneColumnStripIsALightBlueDripAndCeilingLine) {
  // H = 2, time 120: the drip is halfway down from the ceiling at 1.5.
  drawEntity(1.5f, 0.5f, EntityType::E_Waterfall, 1.2f, oneColumn, 120.0f);
  const float left = 1.2f - oneColumn, right = 1.2f + oneColumn;
  EXPECT_EQ(callLog(),
            (Log{call("glBegin", GL_LINES), call("glColor3f", 0.5f, 0.5f, 1.0f),
                 call("glVertex2f", left, 0.5f), call("glVertex2f", right, 0.5f),
                 call("glVertex2f", left, 1.5f), call("glVertex2f", right, 1.5f), call("glEnd")}));
}

TEST_F(DrawEntity, WaterfallInAWiderStripDrawsNothing) {
  // Both widths log nothing at all, not even a colour.
  drawEntity(1.5f, 0.5f, EntityType::E_Waterfall, 1.2f, 0.015625f, 120.0f);
  drawEntity(1.5f, 0.5f, EntityType::E_Waterfall, 1.2f, 0.01875f, 120.0f);
  EXPECT_TRUE(callLog().empty());
}

}  // namespace
}  // namespace caveworld

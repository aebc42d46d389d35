// What every frame the display callback draws must keep, title or game, checked on the call log
// of the recording GL/GLUT fake: one buffer swap as its last call, a balanced matrix stack and no
// open glBegin.
#pragma once

#include <gtest/gtest.h>

#include "support/CallLog.h"
#include "support/GlFake.h"

namespace caveworld::test {

// Call right after display(), with the log cleared before it.
inline void expectFrameInvariants() {
  EXPECT_EQ(fakeGlut().matrixDepth, 0);
  EXPECT_EQ(fakeGlut().beginDepth, 0);
  EXPECT_EQ(callsNamed("glutSwapBuffers").size(), 1u);
  ASSERT_FALSE(callLog().empty());
  EXPECT_EQ(callLog().back(), call("glutSwapBuffers"));
}

}  // namespace caveworld::test

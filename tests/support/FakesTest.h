// The fixture of every test that runs game or start-up code against the recording GL/GLUT fake and
// the silent sound fake: each test starts and ends with both fakes and their shared call log as in
// a fresh process, so no answer, callback or sound hook a test sets outlives it.
#pragma once

#include <gtest/gtest.h>

#include "support/GlFake.h"
#include "support/SoundFake.h"

namespace caveworld::test {

class FakesTest : public testing::Test {
 protected:
  void SetUp() override { resetFakes(); }
  void TearDown() override { resetFakes(); }

 private:
  static void resetFakes() {
    resetFakeGlut();
    resetFakeSound();
  }
};

}  // namespace caveworld::test

// An excluded case ends the program with one line naming the program, the place and the construct.
#include <gtest/gtest.h>

#include "world/InternalFailure.h"

namespace caveworld {
namespace {

TEST(InternalFailureDeathTest, PrintsOneLineAndExitsWithOne) {
  EXPECT_EXIT(
      internalFailure("Treepopulate:(33,27)-(36,55)", "case"), testing::ExitedWithCode(1),
      "^world_tests: Treepopulate:\\(33,27\\)-\\(36,55\\): Non-exhaustive patterns in case\n$");
  EXPECT_EXIT(internalFailure("Display:(45,2)-(47,37)", "function choosedata"),
              testing::ExitedWithCode(1),
              "^world_tests: Display:\\(45,2\\)-\\(47,37\\): Non-exhaustive patterns in function "
              "choosedata\n$");
}

}  // namespace
}  // namespace caveworld

// A process started with standard descriptors closed gets them back on /dev/null, so the next file
// or connection it opens never takes their numbers. Each case closes descriptors in a child.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#include "app/StandardStreams.h"

namespace caveworld {
namespace {

bool isDevNull(int fd) {
  struct stat seen {
  }, devNull{};
  return fstat(fd, &seen) == 0 && stat("/dev/null", &devNull) == 0 && S_ISCHR(seen.st_mode) &&
         seen.st_rdev == devNull.st_rdev;
}

// Closes `closed`, reopens, and exits 0 when each closed one is /dev/null (writable where it is an
// output), the others are untouched, and a new file gets a number above 2.
[[noreturn]] void closeAndReopen(std::initializer_list<int> closed) {
  for (const int fd : closed) close(fd);
  openClosedStandardStreams();
  bool ok = true;
  for (const int fd : closed) {
    ok = ok && isDevNull(fd);
    if (fd != STDIN_FILENO) ok = ok && write(fd, "x", 1) == 1;
  }
  const int next = open("/dev/null", O_RDONLY);
  ok = ok && next > STDERR_FILENO;
  std::_Exit(ok ? 0 : 1);
}

TEST(StandardStreams, ClosedOnesAreReopenedOnDevNull) {
  const std::initializer_list<int> cases[] = {{2}, {0}, {1, 2}, {0, 1, 2}, {0, 2}};
  for (const auto& closed : cases) {
    EXPECT_EXIT(closeAndReopen(closed), testing::ExitedWithCode(0), "");
  }
}

TEST(StandardStreams, OpenOnesAreLeftAsTheyAre) {
  struct stat before {
  }, after{};
  ASSERT_EQ(fstat(STDERR_FILENO, &before), 0);
  openClosedStandardStreams();
  ASSERT_EQ(fstat(STDERR_FILENO, &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_dev, after.st_dev);
}

}  // namespace
}  // namespace caveworld

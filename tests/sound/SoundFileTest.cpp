// Reading a sound file whole, before any decoder sees it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <string>

#include "SoundTestSupport.h"
#include "sound/SoundFile.h"

namespace caveworld {
namespace {

// A game started under `ulimit -s 64` gives its threads, the main one included, stacks that
// small; reading a sound file must fit in one.
TEST(SoundFile, ReadsOnASixtyFourKibibyteStack) {
  const std::string path = (test::generatedSoundDir() / "music.xm").string();
  const std::string ended = test::runInChild(
      [&path] {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 64 * 1024);
        struct Read {
          const std::string* path;
          bool ok = false;
        } read{&path};
        pthread_t reader;
        const auto body = [](void* arg) -> void* {
          auto* r = static_cast<Read*>(arg);
          r->ok = audio::readSoundFile(r->path->c_str()).problem.empty();
          return nullptr;
        };
        if (pthread_create(&reader, &attributes, body, &read) != 0) std::exit(3);
        pthread_join(reader, nullptr);
        if (!read.ok) std::exit(4);
      },
      10);
  EXPECT_EQ(ended, "");
}

}  // namespace
}  // namespace caveworld

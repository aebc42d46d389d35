// Reading a sound file and telling its kind by its first bytes, before any decoder sees it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BadSoundFiles.h"
#include "SoundTestSupport.h"
#include "sound/SoundFile.h"

namespace caveworld {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// `tag` at `offset`, zeros elsewhere, `size` bytes in all.
std::vector<std::uint8_t> withTagAt(std::size_t offset, const std::string& tag, std::size_t size) {
  std::vector<std::uint8_t> bytes(size, 0);
  std::copy(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return bytes;
}

struct KindCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool module;
};

TEST(SoundFile, OnlyTrackerModulesAreTakenForMusic) {
  std::ifstream tune(test::generatedSoundDir() / "music.xm", std::ios::binary);
  const KindCase cases[] = {
      {"the game's own tune", {std::istreambuf_iterator<char>(tune), {}}, true},
      {"XM", bytesOf("Extended Module: cave"), true},
      {"IT", bytesOf("IMPMcave"), true},
      {"S3M", withTagAt(44, "SCRM", 96), true},
      {"MOD, ProTracker", withTagAt(1080, "M.K.", 1084), true},
      {"MOD, 8 channels", withTagAt(1080, "8CHN", 1084), true},
      {"MOD, 16 channels", withTagAt(1080, "16CH", 1084), true},
      {"MOD, 15 samples, untagged", withTagAt(1080, "\x01\x02\x03\x04", 1084), false},
      {"MOD tag cut short", withTagAt(1080, "M.K", 1083), false},
      {"XM without its colon", bytesOf("Extended Module cave"), false},
      {"FLAC", bytesOf(test::loopingFlac()), false},
      {"MIDI", bytesOf(test::notelessMidi()), false},
      {"Ogg", bytesOf("OggS"), false},
      {"WAV", bytesOf(test::mono8BitWavHeader(8000, 0)), false},
      {"empty", {}, false},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(audio::isTrackerModule(c.bytes), c.module) << c.name;
  }
}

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

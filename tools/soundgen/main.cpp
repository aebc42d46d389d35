// soundgen: writes the game's own sound files, music.xm and crash.wav, into the folder named on
// its command line. Run by the build; the files are the same on every run.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Crash.h"
#include "Tune.h"
#include "Wav.h"
#include "Xm.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "soundgen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace caveworld::soundgen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT-FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }
  const bool ok = writeFile(folder / "music.xm", encodeXm(caveTune())) &&
                  writeFile(folder / "crash.wav", encodeWav(crashSound()));
  return ok ? 0 : 1;
}

// Reading the game's sound files: opened without blocking, checked on the open descriptor (so
// nothing can be swapped in between), read up to one byte past the cap.
#include "sound/SoundFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace caveworld::audio {

namespace {

constexpr std::size_t readBlockBytes = 64 * 1024;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ != -1) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

SoundFile refused(std::string problem) {
  return {{}, std::move(problem)};
}

SoundFile unreadable(int error) {
  return refused(std::string("unreadable (") + std::strerror(error) + ")");
}

}  // namespace

std::string overCapReason() {
  return "larger than " + std::to_string(maxSoundBytes >> 20) + " MiB";
}

SoundFile readSoundFile(const char* path) {
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one. It
  // changes nothing for the reads of a regular file.
  const Descriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() == -1) return errno == ENOENT ? refused("missing") : unreadable(errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return unreadable(errno);
  if (!S_ISREG(status.st_mode)) return refused("not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > maxSoundBytes) {
    return refused(overCapReason());
  }

  // The file may have grown since fstat: read one byte past the cap to tell. The block lives on
  // the heap: a game started with a small stack limit (ulimit -s) must not die here.
  SoundFile read;
  read.bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::vector<std::uint8_t> block(readBlockBytes);
  while (read.bytes.size() <= maxSoundBytes) {
    const std::size_t wanted = std::min(block.size(), maxSoundBytes + 1 - read.bytes.size());
    const ssize_t got = ::read(file.get(), block.data(), wanted);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    read.bytes.insert(read.bytes.end(), block.begin(), block.begin() + got);
  }
  if (read.bytes.size() > maxSoundBytes) return refused(overCapReason());
  if (read.bytes.empty()) return refused("empty");
  return read;
}

bool hasTagAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view tag) {
  return bytes.size() >= offset + tag.size() &&
         std::memcmp(bytes.data() + offset, tag.data(), tag.size()) == 0;
}

bool isRiffWave(const std::vector<std::uint8_t>& bytes) {
  return hasTagAt(bytes, 0, "RIFF") && hasTagAt(bytes, 8, "WAVE");
}

}  // namespace caveworld::audio

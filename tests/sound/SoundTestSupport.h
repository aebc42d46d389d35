// Test support for the sound layer: SDL's disk audio driver pointed at a temporary file and read
// back, a stand-in game folder with its own Resources/Sound, stderr capture, a watch on SDL's
// allocator, a hang detector, and the few signal measures the tests compare. Output is read as
// SDL_mixer opens it: 44100 Hz, 16-bit, stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace caveworld::test {

inline constexpr int outputRate = 44100;

std::filesystem::path generatedSoundDir();  // where the build wrote music.xm and crash.wav

// Selects SDL's disk driver for the sound opened while this object lives. RealTime writes at the
// pace of playback; Fast writes many times faster, for long stretches of music.
class DiskAudio {
 public:
  enum class Pace { RealTime, Fast };
  explicit DiskAudio(Pace pace);
  ~DiskAudio();
  DiskAudio(const DiskAudio&) = delete;
  DiskAudio& operator=(const DiskAudio&) = delete;

  // Frames on disk so far; the driver's file buffer may hold back up to 1024 more.
  std::size_t framesWritten() const;
  // Waits until the driver has written `frames` frames; false if it has not within 10 s.
  bool waitForFrames(std::size_t frames) const;
  // The left channel of everything written; read it after the device is closed.
  std::vector<std::int16_t> leftChannel() const;

 private:
  std::filesystem::path file_;
};

// Selects an audio driver by name (such as "dummy") while this object lives.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name);
  ~AudioDriver();
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;
};

// A temporary game folder: bin/ (the working directory while this object lives) beside
// Resources/Sound/, which holds only the files a test puts there.
class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // From the build's sound folder, under its own name or another.
  void copyGenerated(const std::string& name, const std::string& as = "");
  void write(const std::string& name, const std::string& contents);
  void makeFifo(const std::string& name);
  void linkTo(const std::string& name, const std::filesystem::path& target);
  // Extends the file (creating it if need be) to `size` bytes with a hole: no disk is used.
  void extendTo(const std::string& name, std::uintmax_t size);
  std::filesystem::path soundDir() const { return root_ / "Resources" / "Sound"; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previousDir_;
};

// Collects what is written to the stderr file descriptor while this object lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // Stops capturing and returns the lines that start with `prefix`.
  std::vector<std::string> linesStartingWith(const std::string& prefix);

 private:
  int savedFd_ = -1;
  std::FILE* file_ = nullptr;
};

// Watches SDL's allocator (SDL_malloc and its kin, which SDL and SDL_mixer take every buffer
// from) while this object lives. Calls pass on to the allocator SDL had, so blocks may cross
// the watch's start and end.
class SdlAllocations {
 public:
  // Blocks of at least `bigBytes` are counted.
  explicit SdlAllocations(std::size_t bigBytes);
  ~SdlAllocations();
  SdlAllocations(const SdlAllocations&) = delete;
  SdlAllocations& operator=(const SdlAllocations&) = delete;

  // The largest block asked for, by malloc, calloc or realloc.
  std::size_t largest() const;
  // New blocks (malloc, calloc) of at least bigBytes.
  int bigBlocks() const;
  // The bytes of the blocks allocated while watching that are still allocated.
  std::size_t held() const;
};

// Runs `body` in a forked child, which SIGALRM ends if it has not finished within `seconds`: a
// hang detector for code that may block or loop for ever, not a timing. Returns "" when the child
// finished, or how it ended (a sanitized build's leak check fails it too). The child shares the
// caller's working directory, environment and descriptors (a StderrCapture made before the call
// sees what it writes).
std::string runInChild(const std::function<void()>& body, unsigned seconds);

std::optional<std::size_t> firstNonzero(const std::vector<std::int16_t>& samples,
                                        std::size_t from = 0);
// Root mean square over [from, from + count), clipped to the signal's end.
double rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count);
double rms(const std::vector<int>& samples, std::size_t from, std::size_t count);
// Normalised correlation of a[aFrom ...] with b[bFrom ...] over `count` samples: 1 for the same
// shape at any level, near 0 for unrelated signals.
double correlation(const std::vector<int>& a, std::size_t aFrom, const std::vector<int>& b,
                   std::size_t bFrom, std::size_t count);

// The samples of a 16-bit mono WAV file (the crash sound as the game ships it).
std::vector<int> monoWavSamples(const std::filesystem::path& path);

}  // namespace caveworld::test

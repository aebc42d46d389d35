// Disk-driver recording, temporary game folders, stderr capture, the allocator watch, a hang
// detector and signal measures for the sound tests.
#include "SoundTestSupport.h"

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace caveworld::test {

namespace fs = std::filesystem;

namespace {

// A frame is one 16-bit sample for each of the two stereo channels, so 4 bytes; a 4096-byte file
// holds 1024 frames.
constexpr std::size_t bytesPerFrame = 2 * sizeof(std::int16_t);

// mkstemp replaces the six X's with a unique suffix and creates the file, so the returned path
// names an existing empty file; only the descriptor is closed.
fs::path uniqueTempPath(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd == -1) throw std::runtime_error("cannot create a temporary file");
  ::close(fd);
  return pattern;
}

// A file that cannot be opened leaves the stream failed and yields an empty string.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

fs::path generatedSoundDir() {
  return CAVEWORLD_SOUND_DIR;
}

// The variables only steer audio that SDL opens afterwards, since SDL reads them when it starts a
// driver.
DiskAudio::DiskAudio(Pace pace) : file_(uniqueTempPath("caveworld-audio")) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  // The driver sleeps this many milliseconds per buffer; unset, it sleeps a buffer's length.
  if (pace == Pace::Fast) {
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  } else {
    unsetenv("SDL_DISKAUDIODELAY");
  }
}

// Unsetting leaves the variables absent rather than restoring earlier values; the error_code
// overload keeps a missing file from throwing out of the destructor.
DiskAudio::~DiskAudio() {
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::error_code ignored;
  fs::remove(file_, ignored);
}

// Integer division drops a partial frame (10 bytes give 2 frames), and a file not yet created
// reads as 0.
std::size_t DiskAudio::framesWritten() const {
  std::error_code error;
  const auto size = fs::file_size(file_, error);
  return error ? 0 : size / bytesPerFrame;
}

// Polls every 5 ms against a steady clock, so a wall-clock change cannot stretch or cut the 10 s.
bool DiskAudio::waitForFrames(std::size_t frames) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (framesWritten() >= frames) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Takes bytes 0 and 1 of each 4-byte frame as a little-endian sample and skips the right channel's
// bytes 2 and 3; lo 0x00 with hi 0x80 gives 0x8000, which the cast through uint16_t turns into
// -32768.
std::vector<std::int16_t> DiskAudio::leftChannel() const {
  const std::string bytes = readAll(file_);
  std::vector<std::int16_t> left(bytes.size() / bytesPerFrame);
  for (std::size_t i = 0; i < left.size(); ++i) {
    const auto lo = static_cast<unsigned char>(bytes[i * bytesPerFrame]);
    const auto hi = static_cast<unsigned char>(bytes[i * bytesPerFrame + 1]);
    left[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
  return left;
}

// Like DiskAudio, the destructor unsets the variable instead of restoring a previous value.
AudioDriver::AudioDriver(const char* name) {
  setenv("SDL_AUDIODRIVER", name, 1);
}
AudioDriver::~AudioDriver() {
  unsetenv("SDL_AUDIODRIVER");
}

GameFolder::GameFolder() : previousDir_(fs::current_path()) {
  root_ = uniqueTempPath("caveworld-game");
  // The placeholder file is removed so its unique name can be reused for the directory tree.
  fs::remove(root_);
  fs::create_directories(root_ / "bin");
  fs::create_directories(root_ / "Resources" / "Sound");
  // The previous directory was saved in previousDir_ before this change, and the destructor
  // returns to it.
  fs::current_path(root_ / "bin");
}

// Leaves the folder before deleting it, so the process is not left in a removed directory.
GameFolder::~GameFolder() {
  fs::current_path(previousDir_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// An empty `as` keeps the generated file's name; copy_file throws if the destination already
// exists.
void GameFolder::copyGenerated(const std::string& name, const std::string& as) {
  fs::copy_file(generatedSoundDir() / name, soundDir() / (as.empty() ? name : as));
}

// The temporary stream closes at the end of the statement, so the file is complete when write
// returns.
void GameFolder::write(const std::string& name, const std::string& contents) {
  std::ofstream(soundDir() / name, std::ios::binary) << contents;
}

void GameFolder::makeFifo(const std::string& name) {
  if (mkfifo((soundDir() / name).c_str(), 0600) != 0)
    throw std::runtime_error("cannot make a FIFO");
}

void GameFolder::linkTo(const std::string& name, const fs::path& target) {
  fs::create_symlink(target, soundDir() / name);
}

// resize_file also truncates when `size` is below the current length.
void GameFolder::extendTo(const std::string& name, std::uintmax_t size) {
  if (!fs::exists(soundDir() / name)) write(name, "");
  fs::resize_file(soundDir() / name, size);
}

// savedFd_ keeps the real stderr for later; the flush sends text already buffered to it before the
// descriptor is redirected.
StderrCapture::StderrCapture() : savedFd_(dup(STDERR_FILENO)), file_(std::tmpfile()) {
  if (savedFd_ == -1 || file_ == nullptr) throw std::runtime_error("cannot capture stderr");
  std::fflush(stderr);
  dup2(fileno(file_), STDERR_FILENO);
}

// Restores stderr and echoes the captured text if linesStartingWith was never called.
StderrCapture::~StderrCapture() {
  if (file_ != nullptr) linesStartingWith("");
}

// Works once: the first call restores stderr, reads and closes the file and clears file_, so later
// calls return nothing.
std::vector<std::string> StderrCapture::linesStartingWith(const std::string& prefix) {
  if (file_ == nullptr) return {};
  // Flushing before the restore puts text still in stdio's buffer into the capture file.
  std::fflush(stderr);
  dup2(savedFd_, STDERR_FILENO);
  ::close(savedFd_);
  std::rewind(file_);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
    text.append(buffer, n);
  std::fclose(file_);
  file_ = nullptr;
  std::cerr << text;  // still shown in the test log

  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline; an empty prefix matches every line.
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) lines.push_back(line);
  }
  return lines;
}

namespace {

// What SdlAllocations sees, shared with the allocator functions it installs. The audio thread
// may allocate too, hence the lock.
struct AllocationWatch {
  std::mutex lock;
  // The allocator SDL had before the watch, to which every watched call passes on.
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
  std::size_t bigBytes = 0;
  std::size_t largest = 0;
  int bigBlocks = 0;
  std::map<void*, std::size_t> live;  // blocks allocated while watching
};
// One file-wide instance, because SDL's allocator hooks take no context pointer.
AllocationWatch watch;

// A failed allocation (null block) still counts toward largest and bigBlocks but is not kept in
// live; with bigBytes 65536, a 65536-byte request counts and 65535 does not.
void noteNew(void* block, std::size_t size) {
  const std::lock_guard<std::mutex> hold(watch.lock);
  watch.largest = std::max(watch.largest, size);
  if (size >= watch.bigBytes) ++watch.bigBlocks;
  if (block != nullptr) watch.live[block] = size;
}

void* SDLCALL watchedMalloc(std::size_t size) {
  void* block = watch.malloc(size);
  noteNew(block, size);
  return block;
}
void* SDLCALL watchedCalloc(std::size_t count, std::size_t size) {
  void* block = watch.calloc(count, size);
  noteNew(block, count * size);
  return block;
}
// Updates largest but never bigBlocks; a block from before the watch is not in live, so its
// resized block stays untracked, while realloc of null is tracked like a new block.
void* SDLCALL watchedRealloc(void* old, std::size_t size) {
  void* block = watch.realloc(old, size);
  const std::lock_guard<std::mutex> hold(watch.lock);
  watch.largest = std::max(watch.largest, size);
  const bool watched = old == nullptr || watch.live.erase(old) > 0;
  if (block != nullptr && watched) watch.live[block] = size;
  return block;
}
// The entry is erased before the block is freed: afterwards another thread could receive the same
// address and record it, and a late erase would drop that new entry.
void SDLCALL watchedFree(void* block) {
  {
    const std::lock_guard<std::mutex> hold(watch.lock);
    watch.live.erase(block);
  }
  watch.free(block);
}

}  // namespace

SdlAllocations::SdlAllocations(std::size_t bigBytes) {
  const std::lock_guard<std::mutex> hold(watch.lock);
  SDL_GetMemoryFunctions(&watch.malloc, &watch.calloc, &watch.realloc, &watch.free);
  watch.bigBytes = bigBytes;
  watch.largest = 0;
  watch.bigBlocks = 0;
  watch.live.clear();
  // Only installed after the old functions are saved and the counters reset, all under the lock
  // the hooks take.
  SDL_SetMemoryFunctions(watchedMalloc, watchedCalloc, watchedRealloc, watchedFree);
}

// Blocks allocated while watching can be freed later through the restored function directly, since
// the hooks only pass through.
SdlAllocations::~SdlAllocations() {
  SDL_SetMemoryFunctions(watch.malloc, watch.calloc, watch.realloc, watch.free);
}

std::size_t SdlAllocations::largest() const {
  const std::lock_guard<std::mutex> hold(watch.lock);
  return watch.largest;
}

int SdlAllocations::bigBlocks() const {
  const std::lock_guard<std::mutex> hold(watch.lock);
  return watch.bigBlocks;
}

std::size_t SdlAllocations::held() const {
  const std::lock_guard<std::mutex> hold(watch.lock);
  std::size_t bytes = 0;
  for (const auto& [block, size] : watch.live) bytes += size;
  return bytes;
}

// Flushing every stdio stream before fork keeps buffered text from being written by both
// processes.
std::string runInChild(const std::function<void()>& body, unsigned seconds) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == -1) return "cannot fork";
  if (child == 0) {
    // A handler inherited from the parent could catch the alarm, so the default action, ending the
    // process, is restored.
    std::signal(SIGALRM, SIG_DFL);
    alarm(seconds);
    body();
    // exit, not _exit: a sanitized build checks the child for leaks on its way out, and fails
    // it if it finds any. Nothing is left buffered to be written twice (flushed before fork).
    std::exit(0);
  }
  int status = 0;
  // waitpid is retried when a signal interrupts it.
  while (waitpid(child, &status, 0) == -1) {
    if (errno != EINTR) return "cannot wait for the child";
  }
  // A body that calls std::exit(4) makes this return "exited with status 4".
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    return "did not finish within " + std::to_string(seconds) + " s";
  }
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

std::optional<std::size_t> firstNonzero(const std::vector<std::int16_t>& samples,
                                        std::size_t from) {
  for (std::size_t i = from; i < samples.size(); ++i) {
    if (samples[i] != 0) return i;
  }
  return std::nullopt;
}

namespace {
// The double cast keeps int samples from overflowing when squared; samples {3, 4} with from 0 and
// count 5 clip to 2 values, sqrt(25 / 2) ≈ 3.54.
template <typename T>
double rmsOf(const std::vector<T>& samples, std::size_t from, std::size_t count) {
  const std::size_t end = std::min(samples.size(), from + count);
  if (from >= end) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(end - from));
}
}  // namespace

double rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
  return rmsOf(samples, from, count);
}
double rms(const std::vector<int>& samples, std::size_t from, std::size_t count) {
  return rmsOf(samples, from, count);
}

// Stops at whichever of the count or either vector ends first; a={1,2}, b={2,4} gives 10 / sqrt(5
// * 20) = 1, and a silent window gives 0.
double correlation(const std::vector<int>& a, std::size_t aFrom, const std::vector<int>& b,
                   std::size_t bFrom, std::size_t count) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < count && aFrom + i < a.size() && bFrom + i < b.size(); ++i) {
    const double x = a[aFrom + i];
    const double y = b[bFrom + i];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// Reads from 8 bytes past the first "data" found, skipping the chunk's id and length, through the
// file's end; the length field is ignored and an odd last byte is dropped.
std::vector<int> monoWavSamples(const fs::path& path) {
  const std::string bytes = readAll(path);
  const auto at = bytes.find("data");
  if (bytes.size() < 44 || at == std::string::npos) throw std::runtime_error("no WAV data chunk");
  std::vector<int> samples;
  for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[i]);
    const auto hi = static_cast<unsigned char>(bytes[i + 1]);
    samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8))));
  }
  return samples;
}

}  // namespace caveworld::test

// libopenmpt behind the mixer's music hook: loading with its log kept off stderr, and rendering
// a block at a time into the output format.
#include "sound/ModuleMusic.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cstring>

namespace caveworld::audio {

namespace {

// libopenmpt logs a line for each oddity it finds in a file, and for each loader it probes; a
// hostile file would flood stderr. Its refusal reaches the player through the error message.
void dropLogMessage(const char* /*message*/, void* /*user*/) {}

constexpr std::int32_t loopForever = -1;

}  // namespace

void ModuleDeleter::operator()(openmpt_module* module) const {
  openmpt_module_destroy(module);
}

LoadedModule loadLoopingModule(const std::vector<std::uint8_t>& bytes) {
  int error = OPENMPT_ERROR_OK;
  const char* message = nullptr;
  ModulePtr module(openmpt_module_create_from_memory2(bytes.data(), bytes.size(), dropLogMessage,
                                                      nullptr, openmpt_error_func_store, nullptr,
                                                      &error, &message, nullptr));
  const std::string reason = message != nullptr ? message : "";
  if (message != nullptr) openmpt_free_string(message);
  if (module == nullptr) return {nullptr, reason.empty() ? "not a module" : reason};
  openmpt_module_set_repeat_count(module.get(), loopForever);
  // Dither adds noise of its own to each render: the same tune would come out different each
  // time it starts, and the mix could no longer be compared with the music alone.
  openmpt_module_ctl_set_integer(module.get(), "dither", 0);
  return {std::move(module), ""};
}

ModuleStream::ModuleStream(ModulePtr module, const OutputFormat& output)
    : module_(std::move(module)), output_(output) {
  outputFrameBytes_ = SDL_AUDIO_BITSIZE(output.format) / 8 * output.channels;
  if (output.rate <= 0 || outputFrameBytes_ <= 0) {
    problem_ = "no output format";
    return;
  }
  // Same rate on both sides: only the sample format and the channels change.
  const int built = SDL_BuildAudioCVT(&conversion_, AUDIO_S16SYS, 2, output.rate, output.format,
                                      static_cast<Uint8>(output.channels), output.rate);
  if (built < 0) {
    problem_ = SDL_GetError();
    return;
  }
  converts_ = built == 1;
  const int growth = converts_ ? std::max(conversion_.len_mult, 1) : 1;
  block_.resize(blockFrames * renderedFrameBytes * static_cast<std::size_t>(growth));
}

void ModuleStream::restart() {
  openmpt_module_set_position_seconds(module_.get(), 0.0);
}

void ModuleStream::render(std::uint8_t* stream, int bytes) {
  if (!problem_.empty()) return;
  std::size_t framesLeft = static_cast<std::size_t>(bytes / outputFrameBytes_);
  auto* samples = reinterpret_cast<std::int16_t*>(block_.data());
  while (framesLeft > 0) {
    const std::size_t wanted = std::min(framesLeft, blockFrames);
    const std::size_t rendered =
        openmpt_module_read_interleaved_stereo(module_.get(), output_.rate, wanted, samples);
    if (rendered == 0) return;
    std::size_t outBytes = rendered * renderedFrameBytes;
    if (converts_) {
      conversion_.buf = block_.data();
      conversion_.len = static_cast<int>(outBytes);
      if (SDL_ConvertAudio(&conversion_) != 0) return;
      // The rate stays, so the conversion gives exactly the frames it was given.
      outBytes = std::min(static_cast<std::size_t>(conversion_.len_cvt),
                          rendered * static_cast<std::size_t>(outputFrameBytes_));
    }
    std::memcpy(stream, block_.data(), outBytes);
    stream += outBytes;
    framesLeft -= rendered;
  }
}

void SDLCALL ModuleStream::hook(void* stream, Uint8* out, int bytes) {
  static_cast<ModuleStream*>(stream)->render(out, bytes);
}

}  // namespace caveworld::audio

// How the output device plays, as Mix_QuerySpec reports it: what the music is rendered into and
// what a one-shot sound is converted to.
#pragma once

#include <SDL.h>

namespace caveworld::audio {

struct OutputFormat {
  int rate = 0;  // frames per second
  SDL_AudioFormat format = 0;
  int channels = 0;
};

}  // namespace caveworld::audio

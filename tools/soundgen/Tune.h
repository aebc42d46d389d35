// The game's background music: a short four-channel piece in A minor, composed here and written
// as an XM module that loops from its end back to its start.
#pragma once

#include "Xm.h"

namespace caveworld::soundgen {

XmModule caveTune();

}  // namespace caveworld::soundgen

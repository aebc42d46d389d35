// A filled square centred on the current origin; the game itself draws none.
#pragma once

namespace caveworld {

// Half-side w, in the current colour and transform.
void cube(float w);

}  // namespace caveworld

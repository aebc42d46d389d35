// Ends the program for a case the game's rules exclude: one line on stderr naming the program,
// the source location and the construct, then exit status 1.
#pragma once

#include <string_view>

namespace caveworld {

// where: "Unit:(line,col)-(line,col)", construct: e.g. "case".
[[noreturn]] void internalFailure(std::string_view where, std::string_view construct);

}  // namespace caveworld

// Ends the program for a case the game's rules exclude: one line on stderr naming the program,
// the source location and the construct, then exit status 1.
#pragma once

#include <string_view>

namespace caveworld {

// Fixed message text: the location part of each internal failure's message. They read like
// source positions but name none in this code; they stay as they are when code moves.
inline constexpr std::string_view forkChoiceLocation = "Treepopulate:(33,27)-(36,55)";
inline constexpr std::string_view randomEntityLocation = "Entities:(46,19)-(49,45)";
inline constexpr std::string_view choosedataLocation = "Display:(45,2)-(47,37)";

// where: "Unit:(line,col)-(line,col)", construct: e.g. "case".
[[noreturn]] void internalFailure(std::string_view where, std::string_view construct);

}  // namespace caveworld

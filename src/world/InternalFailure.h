// Ends the program for a case that cannot arise (a draw outside its range, both halves of a tree
// holding the player's column): one line on stderr naming the program, the place and the
// construct, then exit status 1.
#pragma once

#include <string_view>

namespace caveworld {

// The place part of each internal failure's message: fixed message text, which stays as it is
// when the code moves.
inline constexpr std::string_view forkChoiceLocation = "Treepopulate:(33,27)-(36,55)";
inline constexpr std::string_view randomEntityLocation = "Entities:(46,19)-(49,45)";
inline constexpr std::string_view choosedataLocation = "Display:(45,2)-(47,37)";

// where: one of the texts above; construct: e.g. "case".
[[noreturn]] void internalFailure(std::string_view where, std::string_view construct);

}  // namespace caveworld

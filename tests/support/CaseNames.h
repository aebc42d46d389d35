// Pieces of the names of parameterised test cases, so that each case is named in words from its own
// data. GoogleTest allows letters, digits and underscores only: -5 is written "Minus5", 0.31
// "0_31". A case type's PrintTo writes its name with these, and its suite is instantiated with
// testing::PrintToStringParamName(), so the test's name and a failure's "GetParam() =" agree.
#pragma once

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace caveworld::test {

// An integer: "5", "Minus5", "Minus2147483648".
inline std::string intName(std::int64_t n) {
  if (n >= 0) return std::to_string(n);
  return "Minus" + std::to_string(0 - static_cast<std::uint64_t>(n));
}

// A float in the shortest decimal that reads back as the same float: "0_31", "Minus0_995",
// "16777216", "1eMinus10".
inline std::string floatName(float x) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, x).ptr;
  std::string name;
  for (const char c : std::string_view(text, static_cast<std::size_t>(end - text))) {
    if (c == '-')
      name += "Minus";
    else if (c == '.')
      name += '_';
    else if (c != '+')
      name += c;
  }
  return name;
}

// Words as one name, each word capitalised: "drip falls through the box" gives
// "DripFallsThroughTheBox".
inline std::string wordsName(std::string_view words) {
  std::string name;
  bool startOfWord = true;
  for (const char c : words) {
    if (c == ' ') {
      startOfWord = true;
    } else {
      name += startOfWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      startOfWord = false;
    }
  }
  return name;
}

}  // namespace caveworld::test

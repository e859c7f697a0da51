// FNV-1a, 64 bits, over pieces of text: the same on every machine and build, which std::hash is not,
// so digests of the game's state written by one build can be checked by another.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

struct TextHash {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
    h ^= 0xff;  // ends the piece, so "ab"+"c" differs from "a"+"bc"
    h *= 1099511628211ull;
  }
};

}  // namespace eng

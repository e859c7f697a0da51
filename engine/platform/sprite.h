// Sprites: pictures loaded by resource path, and sprite sets (all entries of a sheet, by index).
#pragma once

#include <string>
#include <vector>

namespace eng {

struct Sprite {
  std::string path;  // resource path ("Img_Character/19"), or the sheet's path for a sheet entry
  int index = -1;    // entry of a sheet, or -1 for a single picture
  std::string file;  // the built PNG
  float width = 0;   // natural size in canvas units
  float height = 0;
  // How automation names it: the path, or PATH#INDEX for a sheet entry.
  std::string Name() const { return index < 0 ? path : path + "#" + std::to_string(index); }
};

// All sprites of a sheet in their fixed order; an index the sheet does not fill holds null.
struct SpriteSet {
  std::string path;
  std::vector<const Sprite*> sprites;
  const Sprite* At(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < sprites.size() ? sprites[static_cast<std::size_t>(i)] : nullptr;
  }
};

}  // namespace eng

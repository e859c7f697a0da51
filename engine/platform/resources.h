// The game's resources, found by resource path below the built asset folder: sprites, sprite sheets,
// audio clips, story scripts, scenes and templates. A missing resource yields null; a debug build
// lists it once on stderr.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "render/sprite.h"

namespace eng {

class Resources {
 public:
  explicit Resources(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }

  // "Img_Character/19", or "Img_Main/UIMain#7" for entry 7 of a sheet.
  const Sprite* LoadSprite(std::string_view path);
  SpriteSet LoadSpriteSheet(std::string_view path);
  // The file of an audio clip ("Music/Menu" → …/Music/Menu.ogg), or empty when it does not exist.
  std::string AudioFile(std::string_view path);
  // The text of a resource with the given extension ("Data/Part1DataE", ".tsv").
  std::optional<std::string> ReadText(std::string_view path, std::string_view extension);
  bool Exists(std::string_view path, std::string_view extension) const;
  std::string FilePath(std::string_view path, std::string_view extension) const;

 private:
  const Sprite* LoadSheetEntry(std::string_view sheet, int index);
  std::string root_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, SpriteSet, std::less<>> sheets_;
};

// The pixel size of a PNG file from its header, without decoding it; false when it is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);

// Pixels per canvas unit at which pictures are built.
constexpr float kPixelsPerUnit = 1.5f;

}  // namespace eng

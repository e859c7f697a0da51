// The game's resources, found by resource path below the built asset folder: sprites, sprite sheets,
// audio clips, story scripts, scenes and templates. A missing resource yields null; a debug build
// lists it once on stderr.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sprite.h"

struct SDL_Surface;

namespace eng {

class Resources {
 public:
  explicit Resources(std::string root) : root_(std::move(root)) {}
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;
  const std::string& root() const { return root_; }

  // "Img_Character/19", or "Img_Main/UIMain#7" for entry 7 of a sheet. `context` names who asks
  // (a scene, an object, a class) for the report of a missing one.
  const Sprite* LoadSprite(std::string_view path, std::string_view context = {});
  SpriteSet LoadSpriteSheet(std::string_view path, std::string_view context = {});
  // The file of an audio clip ("Music/Menu" → …/Music/Menu.ogg), or empty when it does not exist.
  std::string AudioFile(std::string_view path);
  // The text of a resource with the given extension ("Data/Part1DataE", ".tsv").
  std::optional<std::string> ReadText(std::string_view path, std::string_view extension);
  bool Exists(std::string_view path, std::string_view extension) const;
  std::string FilePath(std::string_view path, std::string_view extension) const;

  // Background decoding of the pictures a scene about to load will show, so that its first frame does
  // not stall. Off unless something draws (headless runs keep their frames exact).
  void EnablePictureDecoding(bool on) { decodeEnabled_ = on; }
  void DecodeInBackground(std::vector<std::string> files);
  // True when no background decoding is under way.
  bool decodingIdle();
  // A decoded picture for the file, handed over to the caller (who frees it), or null.
  SDL_Surface* TakeDecoded(const std::string& file);

 private:
  void JoinDecoder();
  const Sprite* LoadSheetEntry(std::string_view sheet, int index, std::string_view context);
  std::string root_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, SpriteSet, std::less<>> sheets_;
  bool decodeEnabled_ = false;
  std::thread decoder_;
  std::mutex decodedMutex_;
  std::map<std::string, SDL_Surface*> decoded_;  // guarded by decodedMutex_
  bool decoding_ = false;                        // guarded by decodedMutex_
};

// The pixel size of a PNG file from its header, without decoding it; false when it is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);

// Pixels per canvas unit at which pictures are built.
constexpr float kPixelsPerUnit = 1.5f;

}  // namespace eng

#include "platform/resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/diag.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
// In the browser the pictures past the first screen still download after the game has started
// (tools/web/pre.js). Until they are in, a picture not found yet is not known to be missing.
bool BrowserFilesPending() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return Module.valdorraFilesPending ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

// Pixels per canvas unit of the pictures in the asset folder. The web page brings pictures built at a
// lower density to screens that cannot show more (tools/web/pack.py), and says which it brought.
float PicturePixelsPerUnit() {
#ifdef __EMSCRIPTEN__
  static const double density = EM_ASM_DOUBLE({ return Module.valdorraPictureDensity || 0; });
  if (density > 0) return static_cast<float>(density);
#endif
  return eng::kPixelsPerUnit;
}
}  // namespace

namespace fs = std::filesystem;

namespace eng {

bool ReadPngSize(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, h)) return false;
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  width = be(16);
  height = be(20);
  return width > 0 && height > 0;
}

Resources::~Resources() {
  JoinDecoder();
  for (auto& [_, surface] : decoded_) SDL_FreeSurface(surface);
}

void Resources::JoinDecoder() {
  if (decoder_.joinable()) decoder_.join();
}

void Resources::DecodeInBackground(std::vector<std::string> files) {
  if (!decodeEnabled_ || files.empty()) return;
  JoinDecoder();
  {
    std::lock_guard lock(decodedMutex_);
    decoding_ = true;
  }
  // The thread only decodes files into surfaces; textures are made on the main thread when drawn.
  decoder_ = std::thread([this, files = std::move(files)] {
    for (const std::string& file : files) {
      {
        std::lock_guard lock(decodedMutex_);
        if (decoded_.count(file)) continue;
      }
      SDL_Surface* s = IMG_Load(file.c_str());
      std::lock_guard lock(decodedMutex_);
      if (s && !decoded_.emplace(file, s).second) SDL_FreeSurface(s);
    }
    {
      std::lock_guard lock(decodedMutex_);
      decoding_ = false;
    }
    // SDL keeps per-thread state (its error text); a thread it did not start must free it itself.
    SDL_TLSCleanup();
  });
}

bool Resources::decodingIdle() {
  // A scene that loads in the background waits for pictures still downloading as for decoding.
  if (BrowserFilesPending()) return false;
  std::lock_guard lock(decodedMutex_);
  return !decoding_;
}

SDL_Surface* Resources::TakeDecoded(const std::string& file) {
  std::lock_guard lock(decodedMutex_);
  auto it = decoded_.find(file);
  if (it == decoded_.end()) return nullptr;
  SDL_Surface* s = it->second;
  decoded_.erase(it);
  return s;
}

std::string Resources::FilePath(std::string_view path, std::string_view extension) const {
  return root_ + "/" + std::string(path) + std::string(extension);
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
  std::error_code ec;
  return fs::is_regular_file(FilePath(path, extension), ec);
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension) {
  std::ifstream in(FilePath(path, extension), std::ios::binary);
  if (!in) {
    ReportMissing("resource", std::string(path) + std::string(extension));
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Resources::AudioFile(std::string_view path) {
  std::string f = FilePath(path, ".ogg");
  std::error_code ec;
  if (fs::is_regular_file(f, ec)) return f;
  ReportMissing("audio clip", std::string(path));
  return "";
}

const Sprite* Resources::LoadSprite(std::string_view path, std::string_view context) {
  std::size_t hash = path.find('#');
  if (hash != std::string_view::npos) {
    int index = std::atoi(std::string(path.substr(hash + 1)).c_str());
    return LoadSheetEntry(path.substr(0, hash), index, context);
  }
  if (auto it = sprites_.find(path); it != sprites_.end()) {
    if (!it->second) ReportMissing("picture", std::string(path), std::string(context));
    return it->second.get();
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->path = std::string(path);
  sprite->file = FilePath(path, ".png");
  int w = 0, h = 0;
  if (!ReadPngSize(sprite->file, w, h)) {
    if (BrowserFilesPending()) return nullptr;  // asked again once it has arrived
    ReportMissing("picture", std::string(path), std::string(context));
    sprites_[std::string(path)] = nullptr;
    return nullptr;
  }
  sprite->width = static_cast<float>(w) / PicturePixelsPerUnit();
  sprite->height = static_cast<float>(h) / PicturePixelsPerUnit();
  const Sprite* out = sprite.get();
  sprites_[std::string(path)] = std::move(sprite);
  return out;
}

SpriteSet Resources::LoadSpriteSheet(std::string_view path, std::string_view context) {
  if (auto it = sheets_.find(path); it != sheets_.end()) {
    if (it->second.sprites.empty()) ReportMissing("sprite sheet", std::string(path), std::string(context));
    return it->second;
  }
  SpriteSet set;
  set.path = std::string(path);
  std::error_code ec;
  fs::path dir = fs::path(root_) / std::string(path);
  if (!fs::is_directory(dir, ec)) {
    if (BrowserFilesPending()) return set;
    ReportMissing("sprite sheet", std::string(path), std::string(context));
    sheets_[std::string(path)] = set;
    return set;
  }
  // Entries are "NN.name.png"; the number before the first dot is the index.
  std::vector<std::pair<int, fs::path>> entries;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() != ".png") continue;
    std::string stem = e.path().filename().string();
    std::size_t dot = stem.find('.');
    std::string num = stem.substr(0, dot);
    if (num.empty() || !std::all_of(num.begin(), num.end(), ::isdigit)) continue;
    entries.emplace_back(std::stoi(num), e.path());
  }
  std::sort(entries.begin(), entries.end());
  for (auto& [index, file] : entries) {
    auto sprite = std::make_unique<Sprite>();
    sprite->path = std::string(path);
    sprite->index = index;
    sprite->file = file.string();
    int w = 0, h = 0;
    if (!ReadPngSize(sprite->file, w, h)) continue;
    sprite->width = static_cast<float>(w) / PicturePixelsPerUnit();
    sprite->height = static_cast<float>(h) / PicturePixelsPerUnit();
    if (static_cast<std::size_t>(index) >= set.sprites.size()) set.sprites.resize(static_cast<std::size_t>(index) + 1);
    set.sprites[static_cast<std::size_t>(index)] = sprite.get();
    sprites_[sprite->Name()] = std::move(sprite);
  }
  sheets_[std::string(path)] = set;
  return set;
}

const Sprite* Resources::LoadSheetEntry(std::string_view sheet, int index, std::string_view context) {
  SpriteSet set = LoadSpriteSheet(sheet, context);
  const Sprite* s = set.At(index);
  if (!s && !BrowserFilesPending())
    ReportMissing("sheet entry", std::string(sheet) + "#" + std::to_string(index), std::string(context));
  return s;
}

}  // namespace eng

// The game's resources, found by resource path below the built asset folder: sprites, sprite sheets,
// audio clips, story scripts, scenes and templates. A missing resource yields null; a debug build
// lists it once on stderr.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sprite.h"

struct SDL_Surface;

namespace eng {

// Pixels per canvas unit at which pictures are built.
constexpr float kPixelsPerUnit = 1.5f;

// The files of one request for decoding ahead (a scene's pictures).
struct PictureTicket {
  std::vector<std::string> files;  // waited for
  std::vector<std::string> later;  // decoded behind them, not waited for (a scene's hidden panels)
};

struct PixelSize {
  int w = 0, h = 0;
  bool operator==(const PixelSize&) const = default;
};
// The pixel size a picture built at `builtPixelsPerUnit` (kPixelsPerUnit, or less for the web's smaller
// pictures) is kept at on a screen of `screenPixelsPerUnit`:
// scaled down to what the screen shows, never up (a larger screen draws it larger), at least 1 × 1.
PixelSize PrescaledSize(int width, int height, float screenPixelsPerUnit, float builtPixelsPerUnit = kPixelsPerUnit);
// A decoded picture as it is kept: without its fully transparent margins (a figure standing in a large
// frame keeps only the figure), and a picture of one colour all over as a single pixel. `pixels` is
// drawn over the part of the whole `width` × `height` (at the kept scale) that `placed` gives.
struct Picture {
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  SDL_Surface* pixels = nullptr;
  int width = 0, height = 0;
  Area placed;
  explicit operator bool() const { return pixels != nullptr; }
  std::size_t bytes() const;
};
void FreePicture(Picture& picture);
// Takes a 32-bit ARGB surface (and its ownership) and keeps what of it shows: the box around every
// pixel that is not fully transparent, one transparent pixel wider on each side where there is room
// (so that a scaled picture still fades out at its edge), or one pixel for a single colour. A surface
// with nothing to cut is kept as it is.
Picture KeepVisible(SDL_Surface* surface);

// A copy of a 32-bit surface scaled down to w × h by averaging the pixels each new pixel covers
// (weighted by their alpha, so transparent pixels lend no colour to the edges); null on failure.
SDL_Surface* ScaleDown(SDL_Surface* source, int w, int h);
// Whether every pixel of a 32-bit ARGB surface is fully opaque.
bool IsOpaque(SDL_Surface* surface);
// Decodes a PNG, scales it to PrescaledSize and keeps what shows (KeepVisible); empty when the file
// cannot be read. A picture with no see-through pixel comes with blending off (SDL_BLENDMODE_NONE),
// every other with blending on.
Picture DecodePicture(const std::string& file, float screenPixelsPerUnit, float builtPixelsPerUnit = kPixelsPerUnit);

// Least-recently-used accounting under a budget of bytes, for the caches of pictures and texts: it
// only keeps the books, and its owner frees what it names.
class LruBudget {
 public:
  explicit LruBudget(std::size_t budgetBytes) : budget_(budgetBytes) {}
  void SetBudget(std::size_t bytes) { budget_ = bytes; }
  std::size_t budget() const { return budget_; }
  std::size_t used() const { return used_; }
  std::size_t size() const { return entries_.size(); }
  bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
  // Adds an entry (or replaces one) of `bytes`, used at `now`.
  void Add(const std::string& key, std::size_t bytes, long now);
  void Touch(const std::string& key, long now);
  void Remove(const std::string& key);
  // The entries to free, least recently used first, for the rest to fit the budget; entries used at
  // `now` or later are never named (they are on screen), even when the rest cannot fit.
  std::vector<std::string> Excess(long now) const;

 private:
  struct Entry {
    std::size_t bytes;
    long lastUse;
  };
  std::map<std::string, Entry> entries_;
  std::size_t budget_;
  std::size_t used_ = 0;
};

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

  // --- pictures decoded ahead, off the main thread ---------------------------------------------------
  // Pictures are kept at the size the screen shows them (built at kPixelsPerUnit, shown at the
  // screen's pixels per unit): decoding and scaling down both run on worker threads, so that a scene
  // switch or a panel's first showing never waits for a PNG. Off unless something draws: headless
  // runs decode nothing ahead and keep their frames exact.
  void EnablePictureDecoding(bool on);
  bool pictureDecodingEnabled() const { return decodeEnabled_; }
  // Screen pixels per canvas unit that pictures are scaled down to.
  void SetPictureScale(float screenPixelsPerUnit);
  float pictureScale() const;
  // Queues the files for decoding (those already queued, decoded or held by the renderer are
  // skipped); an urgent batch (a scene about to show) goes ahead of everything queued before it.
  // The ticket is done when every file is decoded and handed over, or could not be read.
  std::shared_ptr<PictureTicket> DecodeInBackground(const std::vector<std::string>& files, bool urgent = true);
  bool TicketDone(const PictureTicket& ticket);
  // Queues held pictures to be decoded again (at a new picture scale), behind everything else; the
  // holder goes on drawing its copy until the new one is taken.
  void DecodeAgain(const std::vector<std::string>& files);
  // True when nothing is queued or being decoded.
  bool decodingIdle();
  // A decoded picture for the file, handed over to the caller (who frees it), or null. One still being
  // decoded is waited for: it is nearly there, and decoding it again would only take longer.
  Picture TakeDecoded(const std::string& file);
  // The decoded picture if it is there now, else null (and nothing is waited for).
  Picture TakeDecodedIfReady(const std::string& file);
  // Any one decoded picture not yet handed over (its file in `file`), or null; `ahead` tells whether
  // it was asked for behind the rest (not urgent), and may be given up first.
  Picture TakeAnyDecoded(std::string& file, bool* ahead = nullptr);
  // Has a worker give the heap's free pages back to the system once it has nothing to decode; false
  // when there are no workers (the caller trims, or lets it be).
  bool TrimHeapSoon();
  // Gives up every picture queued ahead of need (not urgent): the holder has no room for them, and
  // decoding them would only be thrown away. They are decoded when first drawn.
  void GiveUpAhead();
  // Decodes now, on the calling thread, at the picture scale (a picture nobody asked for ahead).
  Picture DecodeNow(const std::string& file);
  // What the renderer holds as textures, so that asking again for them decodes nothing.
  void SetHeld(const std::string& file, bool held);
  bool IsHeld(const std::string& file);
  // Whether a worker found the file unreadable (a corrupt or missing PNG).
  bool DecodeFailed(const std::string& file);
  // Pictures decoded so far, on the workers and on the calling thread.
  long picturesDecoded() const { return decodes_.load(); }
  // Bytes of decoded pictures waiting to be handed over.
  std::size_t decodedBytes();

 private:
  void StartWorkers();
  void StopWorkers();
  void Work();
  const Sprite* LoadSheetEntry(std::string_view sheet, int index, std::string_view context);
  std::string root_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, SpriteSet, std::less<>> sheets_;
  bool decodeEnabled_ = false;

  // Shared with the workers, guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::string> queue_;
  std::set<std::string> busy_;              // being decoded now
  std::map<std::string, Picture> decoded_;  // decoded, not yet handed over
  std::set<std::string> held_;              // handed over and kept by the renderer
  std::set<std::string> failed_;
  std::set<std::string> ahead_;  // asked for behind the rest only
  float scale_ = kPixelsPerUnit;
  bool stopping_ = false;
  bool trimHeap_ = false;
  std::vector<std::thread> workers_;
  std::atomic<long> decodes_{0};
};

// The pixel size of a PNG file from its header, without decoding it; false when it is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);

}  // namespace eng

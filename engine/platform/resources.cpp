/*
 * Turns resource paths into sprites, texts and audio file names, and prepares pictures for drawing
 * away from the frame loop. A requested file moves from queue_ to busy_ and then to decoded_ or
 * failed_; the moves are made under mutex_, while the decoding itself runs unlocked. Whoever draws
 * takes the surface out of decoded_, owns it from then on and reports it through SetHeld, which is
 * what completes a ticket. Decoding loads the PNG, shrinks it to the screen's scale and cuts it
 * down to what shows. The sprite lookups stand apart: they read PNG headers, remember hits and
 * misses, and guard their maps with no lock, so they belong on one thread.
 */
#include "platform/resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/diag.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
// In the browser the pictures past the first screen still download after the game has started
// (tools/web/pre.js). Until they are in, a picture not found yet is not known to be missing.
bool BrowserFilesPending() {
#ifdef __EMSCRIPTEN__
  // Asked afresh on each call, because the answer changes once the downloads are finished.
  return EM_ASM_INT({ return Module.valdorraFilesPending ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

// Pixels per canvas unit of the pictures in the asset folder. The web page brings pictures built at a
// lower density to screens that cannot show more (tools/web/pack.py), and says which it brought.
float PicturePixelsPerUnit() {
#ifdef __EMSCRIPTEN__
  // Static, so the page is asked once; it must have set its density before the first picture is
  // measured. An unset density reads as 0 and falls through to the built-in one.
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
  // The 8 signature bytes, the first chunk's length and type (4 + 4), then width at byte 16 and
  // height at byte 20.
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, h)) return false;
  // Four bytes, highest first: 00 00 02 80 gives 640. A first byte of 0x80 or more comes out
  // negative, and the check at the end refuses it.
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  width = be(16);
  height = be(20);
  return width > 0 && height > 0;
}

// --- pictures kept at the size shown ---------------------------------------------------------------------

PixelSize PrescaledSize(int width, int height, float screenPixelsPerUnit, float builtPixelsPerUnit) {
  // A screen of 1 pixel per unit and pictures built at 1.5 give 0.667, so 300 × 150 is kept at 200
  // × 100.
  float factor = screenPixelsPerUnit / builtPixelsPerUnit;
  // Written as "not below 1" so that a NaN factor (0 / 0) also keeps the built size.
  if (!(factor < 1) || width <= 0 || height <= 0) return {std::max(width, 1), std::max(height, 1)};
  auto scaled = [factor](int v) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(v) * factor))); };
  return {scaled(width), scaled(height)};
}

namespace {

// How much of each source pixel along one axis falls into each destination pixel.
struct Span {
  // The first source pixel covered; weights[k] belongs to source pixel first + k.
  int first;
  std::vector<float> weights;
};
// Shrinking 5 pixels to 2 makes each new pixel cover 2.5 old ones: the first takes pixels 0, 1, 2
// with weights 0.4, 0.4, 0.2, the second pixels 2, 3, 4 with 0.2, 0.4, 0.4. The weights of a span
// add up to 1, so brightness is kept.
std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<std::size_t>(to));
  const double f = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    double a = i * f, b = (i + 1) * f;
    // The limit of from - 1 keeps a rounding error in b from reaching one pixel past the end.
    int first = static_cast<int>(std::floor(a)), last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
    Span& s = spans[static_cast<std::size_t>(i)];
    s.first = first;
    for (int k = first; k <= last; ++k)
      s.weights.push_back(static_cast<float>((std::min<double>(k + 1, b) - std::max<double>(k, a)) / f));
  }
  return spans;
}

}  // namespace

// Works one destination row at a time: each source row it covers is averaged across into `row`,
// then added to `acc` by its vertical weight. This needs two rows of floats rather than a second
// picture. The source stays the caller's to free, on failure too.
SDL_Surface* ScaleDown(SDL_Surface* source, int w, int h) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  // Rows of other formats are converted as they are read, so no second full-size copy is made while
  // decoding; only a palette needs the whole picture converted first.
  const bool direct =
      source->format->format == SDL_PIXELFORMAT_ARGB8888 || !SDL_ISPIXELFORMAT_INDEXED(source->format->format);
  SDL_Surface* src = direct ? source : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return nullptr;
  const bool convertRows = src->format->format != SDL_PIXELFORMAT_ARGB8888;
  std::vector<Uint32> converted;  // a few source rows in ARGB, by row
  std::vector<int> convertedRow;
  if (convertRows) {
    converted.resize(static_cast<std::size_t>(src->w) * 4);
    convertedRow.assign(4, -1);
  }
  auto sourceRow = [&](int y) -> const Uint32* {
    const Uint8* line = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
    if (!convertRows) return reinterpret_cast<const Uint32*>(line);
    // Neighbouring destination rows can share the source row on their border (row 2 when 5 rows
    // become 2). Remembering the last rows by y % 4 saves converting that one twice.
    const std::size_t slot = static_cast<std::size_t>(y) % 4;
    Uint32* out = &converted[slot * static_cast<std::size_t>(src->w)];
    if (convertedRow[slot] != y) {
      SDL_ConvertPixels(src->w, 1, src->format->format, line, src->pitch, SDL_PIXELFORMAT_ARGB8888, out, src->w * 4);
      convertedRow[slot] = y;
    }
    return out;
  };
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    if (src != source) SDL_FreeSurface(src);
    return nullptr;
  }
  // The pixels may be read only between this lock and the unlock; sourceRow fetches src->pixels at
  // each call, so it must not be called outside them.
  SDL_LockSurface(src);
  const std::vector<Span> xs = Spans(src->w, w), ys = Spans(src->h, h);
  // Colours are summed premultiplied by their alpha, so a transparent neighbour adds no colour.
  std::vector<float> row(static_cast<std::size_t>(w) * 4), acc(static_cast<std::size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const Span& sy = ys[static_cast<std::size_t>(y)];
    for (std::size_t k = 0; k < sy.weights.size(); ++k) {
      const Uint32* line = sourceRow(sy.first + static_cast<int>(k));
      for (int x = 0; x < w; ++x) {
        const Span& sx = xs[static_cast<std::size_t>(x)];
        float r = 0, g = 0, b = 0, a = 0;
        for (std::size_t j = 0; j < sx.weights.size(); ++j) {
          Uint32 p = line[sx.first + static_cast<int>(j)];
          // Alpha times coverage serves as the weight of the colour too. The sums therefore hold
          // colour × alpha, and must be divided by the summed alpha before they are stored.
          float pa = static_cast<float>(p >> 24) * sx.weights[j];
          a += pa;
          r += static_cast<float>((p >> 16) & 0xff) * pa;
          g += static_cast<float>((p >> 8) & 0xff) * pa;
          b += static_cast<float>(p & 0xff) * pa;
        }
        float* o = &row[static_cast<std::size_t>(x) * 4];
        o[0] = r, o[1] = g, o[2] = b, o[3] = a;
      }
      const float wy = sy.weights[k];
      for (std::size_t i = 0; i < acc.size(); ++i) acc[i] += row[i] * wy;
    }
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      const float* p = &acc[static_cast<std::size_t>(x) * 4];
      // Adding a half before the cut to an integer rounds to the nearest value; the clamp catches
      // float sums a little above 255.
      auto channel = [](float v) { return static_cast<Uint32>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
      Uint32 a = channel(p[3]);
      Uint32 r = 0, g = 0, b = 0;
      // An opaque red pixel averaged half and half with a transparent one sums to alpha 127.5 and
      // red 32512.5. The division gives red 255 again, at alpha 128. With alpha 0 there is nothing
      // to divide by, and the pixel stays all zero.
      if (p[3] > 0) r = channel(p[0] / p[3]), g = channel(p[1] / p[3]), b = channel(p[2] / p[3]);
      dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(src);
  if (src != source) SDL_FreeSurface(src);
  return out;
}

// A null surface or another format counts as not opaque, which merely leaves blending on.
bool IsOpaque(SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

// Counts the surface really kept, row padding included, not the width × height it stands for.
std::size_t Picture::bytes() const {
  return pixels ? static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h) : 0;
}

// Empties the picture as well, so freeing it a second time does nothing.
void FreePicture(Picture& picture) {
  if (picture.pixels) SDL_FreeSurface(picture.pixels);
  picture = {};
}

// The surface passed in is either returned inside the picture or freed once its replacement
// exists. When a smaller surface cannot be made, the whole one is kept, so running short of memory
// costs space and not the picture.
Picture KeepVisible(SDL_Surface* s) {
  Picture p;
  p.pixels = s;
  if (!s) return p;
  p.width = s->w;
  p.height = s->h;
  p.placed = {0, 0, s->w, s->h};
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w == 0 || s->h == 0) return p;
  auto row = [s](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  };
  const Uint32 first = row(0)[0];
  bool uniform = true;
  // The box starts inside out; if x1 is still -1 after the scan, no pixel was visible.
  int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* r = row(y);
    for (int x = 0; x < s->w; ++x) {
      if (r[x] != first) uniform = false;
      if ((r[x] >> 24) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  // The second case is a picture that is fully transparent but has differing colours hidden under
  // alpha 0. `placed` still names the whole frame in both cases, which is what makes the single
  // pixel cover it.
  if (uniform || x1 < 0) {
    // One colour all over (a backdrop, or nothing at all): one pixel, stretched.
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!one) return p;
    *static_cast<Uint32*>(one->pixels) = uniform ? first : 0;
    SDL_FreeSurface(s);
    p.pixels = one;
    return p;
  }
  // In a frame 100 wide, visible columns 10 to 20 widen to 9 to 21, 13 columns in all. At the
  // frame's edge the box stops.
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
  x1 = std::min(s->w - 1, x1 + 1), y1 = std::min(s->h - 1, y1 + 1);
  // The test below keeps the whole surface when the box covers more than nine tenths of it: in 100
  // × 100 a box of 95 × 95 (9025 pixels) is not cut, one of 94 × 94 (8836) is.
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  // Not worth a copy for a few rows or columns.
  if (static_cast<long>(w) * h * 10 > static_cast<long>(s->w) * s->h * 9) return p;
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!part) return p;
  // Copied row by row, as the two surfaces have different pitches.
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<Uint8*>(part->pixels) + y * part->pitch, row(y0 + y) + x0, static_cast<std::size_t>(w) * 4);
  // Freed only now, because the copy above still read from it.
  SDL_FreeSurface(s);
  p.pixels = part;
  p.placed = {x0, y0, w, h};
  return p;
}

Picture DecodePicture(const std::string& file, float screenPixelsPerUnit, float builtPixelsPerUnit) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return {};
  PixelSize size = PrescaledSize(s->w, s->h, screenPixelsPerUnit, builtPixelsPerUnit);
  SDL_Surface* out = nullptr;
  if (size.w == s->w && size.h == s->h)
    out = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  else
    out = ScaleDown(s, size.w, size.h);
  // When nothing needed changing, `out` is the loaded surface itself and must live on; a copy, or
  // a failure, leaves the loaded one to be freed here.
  if (out != s) SDL_FreeSurface(s);
  // A picture without a single see-through pixel (a scene's background) is drawn without blending:
  // the renderer then never reads what lies beneath it.
  if (!out) return {};
  Picture p = KeepVisible(out);
  if (p) SDL_SetSurfaceBlendMode(p.pixels, IsOpaque(p.pixels) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return p;
}

// --- the books of a cache -----------------------------------------------------------------------------------

void LruBudget::Add(const std::string& key, std::size_t bytes, long now) {
  // try_emplace leaves an existing entry as it was, so its old size is still there to be taken
  // off. Replacing 100 bytes by 40 takes used_ down by 100 and then up by 40.
  auto [it, fresh] = entries_.try_emplace(key, Entry{bytes, now});
  if (!fresh) {
    used_ -= it->second.bytes;
    it->second = {bytes, now};
  }
  used_ += bytes;
}

// An unknown key is ignored, so touching something already removed adds nothing to the books.
void LruBudget::Touch(const std::string& key, long now) {
  if (auto it = entries_.find(key); it != entries_.end()) it->second.lastUse = now;
}

void LruBudget::Remove(const std::string& key) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    used_ -= it->second.bytes;
    entries_.erase(it);
  }
}

// With a budget of 100 and entries of 30, 40 and 80 bytes last used at 1, 2 and now, 150 are in
// use: naming the first leaves 120, the second 80, and there it stops. Nothing is removed here;
// used_ falls when the owner calls Remove.
std::vector<std::string> LruBudget::Excess(long now) const {
  std::vector<std::string> out;
  if (used_ <= budget_) return out;
  std::vector<std::pair<long, const std::string*>> old;
  for (auto& [key, e] : entries_)
    if (e.lastUse < now) old.emplace_back(e.lastUse, &key);
  // Entries of the same age go by name, so the same books give the same answer each time.
  std::sort(old.begin(), old.end(),
            [](auto& a, auto& b) { return a.first != b.first ? a.first < b.first : *a.second < *b.second; });
  std::size_t left = used_;
  for (auto& [_, key] : old) {
    if (left <= budget_) break;
    left -= entries_.at(*key).bytes;
    out.push_back(*key);
  }
  return out;
}

// --- decoding ahead -----------------------------------------------------------------------------------------

Resources::~Resources() {
  // The workers must be gone first: the loop below walks decoded_ without the lock.
  StopWorkers();
  for (auto& [_, picture] : decoded_) FreePicture(picture);
}

// Asking for the state already set does nothing, so a second set of workers is never started.
// Pictures already decoded stay in decoded_ when decoding is switched off.
void Resources::EnablePictureDecoding(bool on) {
  if (on == decodeEnabled_) return;
  decodeEnabled_ = on;
  if (on)
    StartWorkers();
  else
    StopWorkers();
}

void Resources::StartWorkers() {
  // Two workers where the machine has the cores for them: a scene's large backgrounds then decode
  // side by side, and one core is always left to the frame loop.
  unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown, which gives one worker.
  int n = cores >= 4 ? 2 : 1;
  // Lowered before the threads exist; left up from an earlier stop, it would make them leave at
  // once.
  stopping_ = false;
  for (int i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
}

void Resources::StopWorkers() {
  {
    // Set under the lock, so a worker cannot check the flag, miss the change and then sleep
    // through the wake-up. Files still queued are dropped.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Joined with the lock released, since a worker in the middle of a picture needs it to store the
  // result before it sees the flag.
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

// Holds the lock throughout except while decoding or trimming, which are the slow parts.
void Resources::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || trimHeap_; });
    if (stopping_) break;
    if (queue_.empty()) {
      // Asked to give the heap's free pages back: done here, off the frame loop, once nothing is
      // left to decode (trimming takes a few milliseconds on a large heap).
      trimHeap_ = false;
      // The flag is lowered before the lock is let go, so a request made during the trim raises it
      // again and is not lost.
      lock.unlock();
#ifdef __GLIBC__
      malloc_trim(0);
#endif
      lock.lock();
      continue;
    }
    std::string file = std::move(queue_.front());
    queue_.pop_front();
    // The file may have been settled since it was queued, and a file listed twice in one request
    // is queued twice.
    if (decoded_.count(file) || held_.count(file) || busy_.count(file) || failed_.count(file)) continue;
    busy_.insert(file);
    // Copied under the lock; a scale set during the decoding applies from the next picture on.
    const float scale = scale_;
    lock.unlock();
    Picture p = DecodePicture(file, scale, PicturePixelsPerUnit());
    ++decodes_;
    lock.lock();
    // Leaving busy_ and entering decoded_ or failed_ happen under one hold of the lock. In
    // between, TicketDone would take the file for lost and queue it again.
    busy_.erase(file);
    if (!p)
      failed_.insert(file);
    else if (auto [it, fresh] = decoded_.try_emplace(file, p); !fresh)
      FreePicture(p);
    // Wakes every waiter, as each may be waiting for a different file.
    done_.notify_all();
  }
  lock.unlock();
  // SDL keeps per-thread state (its error text); a thread it did not start must free it itself.
  SDL_TLSCleanup();
}

// Applies to decoding that starts later. Pictures already decoded keep their size, and those held
// need DecodeAgain.
void Resources::SetPictureScale(float screenPixelsPerUnit) {
  std::lock_guard lock(mutex_);
  scale_ = screenPixelsPerUnit;
}

float Resources::pictureScale() const {
  std::lock_guard lock(mutex_);
  return scale_;
}

std::shared_ptr<PictureTicket> Resources::DecodeInBackground(const std::vector<std::string>& files, bool urgent) {
  auto ticket = std::make_shared<PictureTicket>();
  ticket->files = files;
  // With decoding off the ticket still lists its files, but TicketDone calls it done.
  if (!decodeEnabled_ || files.empty()) return ticket;
  {
    std::lock_guard lock(mutex_);
    std::vector<std::string> wanted;
    for (const std::string& f : files) {
      if (urgent)
        ahead_.erase(f);
      else if (!decoded_.count(f) && !held_.count(f) && !busy_.count(f))
        ahead_.insert(f);
      if (decoded_.count(f) || held_.count(f) || busy_.count(f) || failed_.count(f)) continue;
      // An urgent request pulls a waiting file out to move it forward, others leave it in its
      // place. With a and b queued, an urgent request for b and c gives b, c, a.
      auto queued = std::find(queue_.begin(), queue_.end(), f);
      if (queued != queue_.end()) {
        if (!urgent) continue;
        queue_.erase(queued);
      }
      wanted.push_back(f);
    }
    if (urgent)
      queue_.insert(queue_.begin(), wanted.begin(), wanted.end());
    else
      queue_.insert(queue_.end(), wanted.begin(), wanted.end());
  }
  wake_.notify_all();
  return ticket;
}

// Being decoded is not enough: a file counts once SetHeld has named it or it has failed, so
// someone must keep taking pictures while a scene waits.
bool Resources::TicketDone(const PictureTicket& ticket) {
  // A scene waits for pictures still downloading as for decoding.
  if (BrowserFilesPending()) return false;
  if (!decodeEnabled_) return true;
  std::vector<std::string> lost;
  bool done = true;
  {
    std::lock_guard lock(mutex_);
    for (const std::string& f : ticket.files) {
      if (held_.count(f) || failed_.count(f)) continue;
      done = false;
      // Given up by the renderer since it was asked for (its budget ran short): asked for again.
      if (!decoded_.count(f) && !busy_.count(f) && std::find(queue_.begin(), queue_.end(), f) == queue_.end())
        lost.push_back(f);
    }
  }
  // Called after the lock is released, because DecodeInBackground takes the same mutex and it
  // cannot be locked twice by one thread.
  if (!lost.empty()) DecodeInBackground(lost, true);
  return done;
}

void Resources::DecodeAgain(const std::vector<std::string>& files) {
  if (!decodeEnabled_) return;
  {
    std::lock_guard lock(mutex_);
    // Held files are skipped by DecodeInBackground, so the mark has to go first. A ticket naming
    // such a file is not done again until the new copy is reported held.
    for (const std::string& f : files) held_.erase(f);
  }
  DecodeInBackground(files, false);
}

bool Resources::decodingIdle() {
  // A scene that loads in the background waits for pictures still downloading as for decoding.
  if (BrowserFilesPending()) return false;
  std::lock_guard lock(mutex_);
  // Pictures decoded but not yet taken do not count as work.
  return queue_.empty() && busy_.empty();
}

Picture Resources::TakeDecoded(const std::string& file) {
  std::unique_lock lock(mutex_);
  // The wait lets go of the lock, so decoded_ is searched only afterwards. A file that is not busy
  // does not wait at all.
  done_.wait(lock, [&] { return !busy_.count(file); });
  auto it = decoded_.find(file);
  if (it == decoded_.end()) {
    // Not started yet: the caller decodes it at once, so no worker needs to.
    if (auto queued = std::find(queue_.begin(), queue_.end(), file); queued != queue_.end()) queue_.erase(queued);
    return {};
  }
  Picture s = it->second;
  // Erasing the entry does not free the surface, as Picture has no destructor; the returned copy
  // is now its one owner.
  decoded_.erase(it);
  ahead_.erase(file);
  return s;
}

// Unlike TakeDecoded, this leaves a file that is still queued where it is, for a worker to reach.
Picture Resources::TakeDecodedIfReady(const std::string& file) {
  std::lock_guard lock(mutex_);
  auto it = decoded_.find(file);
  if (it == decoded_.end()) return {};
  Picture s = it->second;
  decoded_.erase(it);
  ahead_.erase(file);
  return s;
}

Picture Resources::TakeAnyDecoded(std::string& file, bool* ahead) {
  std::lock_guard lock(mutex_);
  // With nothing decoded, `file` and `*ahead` keep whatever the caller had in them.
  if (decoded_.empty()) return {};
  // Urgent ones first: what a scene about to show needs.
  auto it = std::find_if(decoded_.begin(), decoded_.end(), [&](auto& e) { return !ahead_.count(e.first); });
  if (it == decoded_.end()) it = decoded_.begin();
  file = it->first;
  Picture s = it->second;
  // erase returns how many marks it removed, so one step both reads the mark and clears it.
  if (ahead) *ahead = ahead_.erase(file) != 0;
  decoded_.erase(it);
  return s;
}

bool Resources::TrimHeapSoon() {
  if (workers_.empty()) return false;
  {
    std::lock_guard lock(mutex_);
    trimHeap_ = true;
  }
  // One worker is enough: it lowers the flag for the others, after the queue is empty.
  wake_.notify_one();
  return true;
}

void Resources::GiveUpAhead() {
  std::lock_guard lock(mutex_);
  // The queue is filtered first, while the marks are still there to tell which files were not
  // urgent.
  std::erase_if(queue_, [this](const std::string& f) { return ahead_.count(f) != 0; });
  // Marks stay on files being decoded or waiting to be taken, so that TakeAnyDecoded can still
  // report them as ahead.
  for (auto it = ahead_.begin(); it != ahead_.end();) {
    if (decoded_.count(*it) || busy_.count(*it))
      ++it;
    else
      it = ahead_.erase(it);
  }
}

// Leaves no trace in decoded_ or failed_: the result goes straight to the caller, who frees it.
// The count rises even when the file cannot be read.
Picture Resources::DecodeNow(const std::string& file) {
  ++decodes_;
  return DecodePicture(file, pictureScale(), PicturePixelsPerUnit());
}

// The mark steers the rest: while it is set, requests skip the file and tickets count it as
// finished. Clearing it lets the file be decoded again.
void Resources::SetHeld(const std::string& file, bool held) {
  std::lock_guard lock(mutex_);
  if (held)
    held_.insert(file);
  else
    held_.erase(file);
}

bool Resources::IsHeld(const std::string& file) {
  std::lock_guard lock(mutex_);
  return held_.count(file) != 0;
}

bool Resources::DecodeFailed(const std::string& file) {
  std::lock_guard lock(mutex_);
  return failed_.count(file) != 0;
}

std::size_t Resources::decodedBytes() {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (auto& [_, p] : decoded_) n += p.bytes();
  return n;
}

std::string Resources::FilePath(std::string_view path, std::string_view extension) const {
  return root_ + "/" + std::string(path) + std::string(extension);
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
  // With an error code, a failing lookup reads as "not there" instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(FilePath(path, extension), ec);
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension) {
  std::ifstream in(FilePath(path, extension), std::ios::binary);
  if (!in) {
    ReportMissing("resource", std::string(path) + std::string(extension));
    return std::nullopt;
  }
  // An empty file gives an empty text, which is different from the nullopt of a missing one.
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
  // "Img_Main/UIMain#7" splits into the sheet "Img_Main/UIMain" and entry 7.
  std::size_t hash = path.find('#');
  if (hash != std::string_view::npos) {
    int index = std::atoi(std::string(path.substr(hash + 1)).c_str());
    return LoadSheetEntry(path.substr(0, hash), index, context);
  }
  // A null entry means the file was looked for and not found; it is reported again with the new
  // context, but the disk is left alone.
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
  // Sizes are in canvas units: 300 pixels at 1.5 per unit are 200 wide, whatever density the
  // pictures came in.
  sprite->width = static_cast<float>(w) / PicturePixelsPerUnit();
  sprite->height = static_cast<float>(h) / PicturePixelsPerUnit();
  // Taken before the move empties `sprite`. The map owns the object through a pointer, so the
  // address stays good as the map grows.
  const Sprite* out = sprite.get();
  sprites_[std::string(path)] = std::move(sprite);
  return out;
}

// The set is returned by value, but its entries point to sprites owned by sprites_, so they last
// as long as this object does.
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
    // Not remembered, so the next request looks for the folder again.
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
    // "07.button.png" gives "07", index 7; a file whose name does not begin with a plain number is
    // passed over.
    std::size_t dot = stem.find('.');
    std::string num = stem.substr(0, dot);
    if (num.empty() || !std::all_of(num.begin(), num.end(), ::isdigit)) continue;
    entries.emplace_back(std::stoi(num), e.path());
  }
  // A directory is listed in no set order. Sorted, two files with the same number always resolve
  // alike: the later path takes the place.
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
    // The position in the set is the index itself: files 0 and 3 alone make four entries, with 1
    // and 2 null.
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
  // Silent while pictures are still downloading, since the entry may yet arrive.
  if (!s && !BrowserFilesPending())
    ReportMissing("sheet entry", std::string(sheet) + "#" + std::to_string(index), std::string(context));
  return s;
}

}  // namespace eng

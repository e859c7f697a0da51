#include "render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>

#include "core/diag.h"

namespace eng {

// --- renderer -----------------------------------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, TextLayout& text) {
  auto r = std::unique_ptr<Renderer>(new Renderer());
  r->layout_ = &text;
  r->window_ = window;
  r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) return nullptr;
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  int w = 0, h = 0;
  r->OutputSize(w, h);
  r->viewport_ = Viewport(w, h);
  r->picturesAt_ = r->viewport_.scale();
  return r;
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height, TextLayout& text) {
  auto r = std::unique_ptr<Renderer>(new Renderer());
  r->layout_ = &text;
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) return nullptr;
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) return nullptr;
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  r->viewport_ = Viewport(width, height);
  r->picturesAt_ = r->viewport_.scale();
  return r;
}

Renderer::~Renderer() {
  while (!sprites_.empty()) DropSprite(sprites_.begin());
  FreeDropped(1e9);
  for (auto& [_, t] : texts_) SDL_DestroyTexture(t.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::OutputSize(int& width, int& height) const {
  if (surface_) {
    width = surface_->w;
    height = surface_->h;
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
}

// --- pictures -----------------------------------------------------------------------------------------

Renderer::CachedSprite* Renderer::SpriteTexture(const Sprite* s) {
  auto it = sprites_.find(s->file);
  if (it != sprites_.end()) {
    pictureBudget_.Touch(s->file, frame_);
    return it->second.texture ? &it->second : nullptr;
  }
  Picture surf;
  if (resources_ && resources_->pictureDecodingEnabled()) {
    // Never decoded in the frame: taken if the workers have it, else asked for at once.
    surf = resources_->TakeDecodedIfReady(s->file);
    if (!surf) {
      if (resources_->DecodeFailed(s->file)) {
        ReportMissing("picture file", s->file);
        sprites_[s->file] = {};
      } else {
        resources_->DecodeInBackground({s->file});
        forceNext_ = true;  // drawn again once it is there
      }
      return nullptr;
    }
  } else {
    // Headless screenshots and tests: decoded here, so that every frame drawn is complete.
    surf = resources_ ? resources_->DecodeNow(s->file) : DecodePicture(s->file, PixelsPerUnit());
  }
  if (!surf) {
    ReportMissing("picture file", s->file);
    sprites_[s->file] = {};
    return nullptr;
  }
  // The budget is kept once the frame is drawn: what this frame still has to draw must not go first.
  return AddSprite(s->file, surf, frame_);
}

Renderer::CachedSprite* Renderer::AddSprite(const std::string& file, Picture picture, long lastUse) {
  if (auto old = sprites_.find(file); old != sprites_.end()) DropSprite(old);
  CachedSprite c;
  SDL_Surface* surface = picture.pixels;
  c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  c.w = picture.width;
  c.h = picture.height;
  c.placed = picture.placed;
  c.textureW = surface->w;
  c.textureH = surface->h;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(surface, &mode);
  c.opaque = mode == SDL_BLENDMODE_NONE;
  FreePicture(picture);
  if (!c.texture) {
    ReportMissing("picture texture", file);
    sprites_[file] = {};
    return nullptr;
  }
  SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  CachedSprite& out = sprites_[file] = c;
  pictureBudget_.Add(file, static_cast<std::size_t>(c.textureW) * static_cast<std::size_t>(c.textureH) * 4, lastUse);
  if (resources_) resources_->SetHeld(file, true);
  return &out;
}

void Renderer::DropSprite(std::map<std::string, CachedSprite>::iterator it) {
  // Destroyed a few at a time by the next frames (FreeDropped): a scene switch gives up dozens, and
  // freeing them all in the switch frame would make it the slowest frame of all.
  if (it->second.texture) dropped_.push_back(it->second.texture);
  pictureBudget_.Remove(it->first);
  if (resources_) resources_->SetHeld(it->first, false);
  sprites_.erase(it);
}

void Renderer::FitPictureBudget() {
  // What was drawn in the last second stays even past the budget: a screen whose pictures do not fit
  // would otherwise decode the same ones over and over.
  for (const std::string& file : pictureBudget_.Excess(frame_ - kRecentFrames))
    if (auto it = sprites_.find(file); it != sprites_.end()) DropSprite(it);
}

void Renderer::FreeDropped(double milliseconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  while (!dropped_.empty()) {
    SDL_DestroyTexture(dropped_.back());
    dropped_.pop_back();
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / perMs >= milliseconds) break;
  }
}

int Renderer::UploadDecoded(double milliseconds) {
  FreeDropped(1);
  if (!resources_) return 0;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  int made = 0;
  std::string file;
  bool ahead = false;
  while (made == 0 || static_cast<double>(SDL_GetPerformanceCounter() - start) / perMs < milliseconds) {
    Picture s = resources_->TakeAnyDecoded(file, &ahead);
    if (!s) break;
    if (ahead && pictureBudget_.used() + s.bytes() > pictureBudget_.budget()) {
      // No room for a picture nothing shows yet: it is decoded again if it is ever drawn, and so are
      // the others asked for ahead, rather than decoded now only to be thrown away.
      FreePicture(s);
      resources_->GiveUpAhead();
      continue;
    }
    // Ahead of need, it counts as drawn longest ago: the first to go when room is short.
    AddSprite(file, s, ahead ? -1 : frame_);
    ++made;
  }
  if (made) FitPictureBudget();
  return made;
}

void Renderer::KeepOnly(const std::set<std::string>& keep) {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    auto next = std::next(it);
    if (!keep.count(it->first)) DropSprite(it);
    it = next;
  }
  // The texts of the scene left go too (a story's lines are many); the next scene's are rasterised
  // as it draws them.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed < frame_) {
      dropped_.push_back(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::SetViewport(const Viewport& viewport) {
  viewport_ = viewport;
  const float scale = viewport.scale();
  if (picturesAt_ <= 0 || !resources_ || !resources_->pictureDecodingEnabled()) {
    picturesAt_ = scale;
    return;
  }
  if (std::abs(scale / picturesAt_ - 1) <= 0.1f) return;
  picturesAt_ = scale;
  std::vector<std::string> held;
  for (auto& [file, c] : sprites_)
    if (c.texture) held.push_back(file);
  resources_->DecodeAgain(held);
}

std::size_t Renderer::textBytes() const {
  std::size_t n = 0;
  for (auto& [_, t] : texts_) n += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  return n;
}

void Renderer::SetSampling(SDL_Texture* t, bool& nearest, bool wantNearest) {
  if (nearest == wantNearest) return;
  // Draws already queued with this texture keep the sampling they were queued with.
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(t, wantNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  nearest = wantNearest;
}

// Narrows `src` (pixels of the whole picture) to the part the texture holds, and `dst` with it, then
// turns `src` into texture pixels. False when nothing of the texture is in `src`.
bool Renderer::ShowTexturePart(const CachedSprite& c, bool mirrored, bool flipped, SDL_Rect& src, SDL_FRect& dst) {
  const Picture::Area& a = c.placed;
  if (a.x == 0 && a.y == 0 && a.w == c.w && a.h == c.h && c.textureW == c.w && c.textureH == c.h) return true;
  const int x0 = std::max(src.x, a.x), x1 = std::min(src.x + src.w, a.x + a.w);
  const int y0 = std::max(src.y, a.y), y1 = std::min(src.y + src.h, a.y + a.h);
  if (x0 >= x1 || y0 >= y1 || src.w <= 0 || src.h <= 0) return false;
  // Fractions of the shown part, across the screen (a mirrored picture runs the other way).
  float l = static_cast<float>(x0 - src.x) / static_cast<float>(src.w);
  float r = static_cast<float>(x1 - src.x) / static_cast<float>(src.w);
  float t = static_cast<float>(y0 - src.y) / static_cast<float>(src.h);
  float b = static_cast<float>(y1 - src.y) / static_cast<float>(src.h);
  if (mirrored) std::tie(l, r) = std::pair{1 - r, 1 - l};
  if (flipped) std::tie(t, b) = std::pair{1 - b, 1 - t};
  dst = {dst.x + dst.w * l, dst.y + dst.h * t, dst.w * (r - l), dst.h * (b - t)};
  // A texture of other pixels than its area (one pixel for a single colour) is stretched over it.
  const float kx = static_cast<float>(c.textureW) / static_cast<float>(a.w);
  const float ky = static_cast<float>(c.textureH) / static_cast<float>(a.h);
  auto px = [](float v, int limit) { return std::clamp(static_cast<int>(std::lround(v)), 0, limit); };
  int sx0 = px(static_cast<float>(x0 - a.x) * kx, c.textureW), sx1 = px(static_cast<float>(x1 - a.x) * kx, c.textureW);
  int sy0 = px(static_cast<float>(y0 - a.y) * ky, c.textureH), sy1 = px(static_cast<float>(y1 - a.y) * ky, c.textureH);
  if (sx1 <= sx0) sx0 = std::max(0, sx1 - 1), sx1 = sx0 + 1;
  if (sy1 <= sy0) sy0 = std::max(0, sy1 - 1), sy1 = sy0 + 1;
  src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
  return true;
}

// --- texts ----------------------------------------------------------------------------------------------

SDL_Texture* Renderer::TextTexture(const TextKey& key, int& w, int& h) {
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
  }
  if (textBudgetMs_ > 0 && textSpentMs_ >= textBudgetMs_) {
    // This frame has rasterised its share; the text shows in one of the next frames.
    forceNext_ = true;
    return nullptr;
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  SDL_Texture* t = RasteriseText(key, w, h);
  textSpentMs_ += static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
                  static_cast<double>(SDL_GetPerformanceFrequency());
  return t;
}

SDL_Texture* Renderer::RasteriseText(const TextKey& key, int& w, int& h) {
  TTF_Font* font = layout_->Font(key.pixelSize, key.bold);
  if (!font) return nullptr;
  // The same lines and height that components measure (TextLayout::MeasureHeight).
  std::vector<std::string> lines = layout_->Lines(key);
  int lineH = TextLayout::LineHeight(font, key.lineSpacing);
  int outline = key.outline;
  std::vector<SDL_Surface*> rendered;
  int maxW = 1;
  for (auto& line : lines) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    rendered.push_back(s);
    if (s) maxW = std::max(maxW, s->w);
  }
  w = maxW + outline * 2;
  h = layout_->PixelHeight(key);
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    int x = key.align == 0 ? outline : key.align == 1 ? (w - s->w) / 2 : w - s->w - outline;
    int y = outline + static_cast<int>(i) * lineH;
    if (outline) {
      // The outline is the line drawn in the outline colour around itself, under the line.
      SDL_Surface* o = TTF_RenderUTF8_Blended(
          font, lines[i].c_str(),
          SDL_Color{static_cast<Uint8>(key.outlineRgba >> 24), static_cast<Uint8>(key.outlineRgba >> 16),
                    static_cast<Uint8>(key.outlineRgba >> 8), 255});
      if (o) {
        SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_BLEND);
        for (int dy = -outline; dy <= outline; ++dy)
          for (int dx = -outline; dx <= outline; ++dx) {
            if (dx * dx + dy * dy > outline * outline + 1) continue;
            SDL_Rect r{x + dx, y + dy, o->w, o->h};
            SDL_BlitSurface(o, nullptr, all, &r);
          }
        SDL_FreeSurface(o);
      }
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect r{x, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, all, &r);
    SDL_FreeSurface(s);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, all);
  SDL_FreeSurface(all);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  texts_[key] = {t, w, h, frame_, false};
  return t;
}

bool Renderer::Draw(const std::vector<DrawCommand>& list, bool force) {
  ++frame_;
  int pw = 0, ph = 0;
  OutputSize(pw, ph);
  bool noticeNow = !notice_.empty() && now_ < noticeUntil_;
  bool changed = force || forceNext_ || pw != lastW_ || ph != lastH_ || viewport_ != lastViewport_ ||
                 noticeNow != noticeShown_ || list != last_;
  if (!changed) return false;
  lastW_ = pw;
  lastH_ = ph;
  lastViewport_ = viewport_;
  forceNext_ = false;
  noticeShown_ = noticeNow;
  std::vector<DrawCommand> previous = std::move(last_);
  last_ = list;
  DrawList(list, previous);
  FitPictureBudget();
  ++draws_;
  // Text not drawn for a while is dropped, so a long story does not pile up textures.
  if (texts_.size() > 256) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.lastUsed > 600) {
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
  return true;
}

void Renderer::DrawList(const std::vector<DrawCommand>& list, const std::vector<DrawCommand>& previous) {
  const float scale = viewport_.scale();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  auto toPx = [&](float x, float y) {
    Vec2 p = viewport_.CanvasToScreen({x, y});
    return SDL_FPoint{p.x, p.y};
  };
  // Pictures draw wherever they are placed, past the canvas's edges too: on a screen of another
  // shape the backgrounds fill the rest (they bleed), and only a list's viewport clips.
  int pw = 0, ph = 0;
  OutputSize(pw, ph);
  SDL_Rect screen{0, 0, pw, ph};
  // Texts not drawn before are rasterised first, grouped by font size: the layout keeps one face a
  // weight and changing its size costs its glyph cache.
  textSpentMs_ = 0;
  std::vector<TextKey> fresh;
  for (const DrawCommand& d : list)
    if (d.kind == DrawCommand::Kind::Text)
      if (TextKey key = TextLayout::PixelKey(d, scale); !texts_.count(key)) fresh.push_back(std::move(key));
  std::sort(fresh.begin(), fresh.end(), [](const TextKey& a, const TextKey& b) {
    return std::tie(a.bold, a.pixelSize, a.outline) < std::tie(b.bold, b.pixelSize, b.outline);
  });
  for (const TextKey& key : fresh) {
    int tw = 0, th = 0;
    TextTexture(key, tw, th);
  }
  for (std::size_t index = 0; index < list.size(); ++index) {
    const DrawCommand& d = list[index];
    SDL_Rect clip = screen;
    if (d.clipped) {
      SDL_FPoint tl = toPx(d.clip.cx - d.clip.w / 2, d.clip.cy + d.clip.h / 2);
      SDL_Rect c{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(d.clip.w * scale),
                 static_cast<int>(d.clip.h * scale)};
      if (!SDL_IntersectRect(&screen, &c, &clip)) continue;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    if (d.kind == DrawCommand::Kind::Text) {
      TextKey key = TextLayout::PixelKey(d, scale);
      int tw = 0, th = 0;
      SDL_Texture* t = TextTexture(key, tw, th);
      if (!t) continue;
      float w = static_cast<float>(tw) * d.scaleX, h = static_cast<float>(th) * d.scaleY;
      SDL_FPoint c = toPx(d.cx, d.cy);
      float boxW = d.w * scale * d.scaleX, boxH = d.h * scale * d.scaleY;
      float x = d.text.align == 0 ? c.x - boxW / 2 : d.text.align == 1 ? c.x - w / 2 : c.x + boxW / 2 - w;
      float y = d.valign == 0 ? c.y - boxH / 2 : d.valign == 1 ? c.y - h / 2 : c.y + boxH / 2 - h;
      SDL_FRect dst{x, y, w, h};
      const bool exact = d.scaleX == 1 && d.scaleY == 1;
      if (exact) dst.x = std::round(dst.x), dst.y = std::round(dst.y);
      SetSampling(t, texts_.at(key).nearest, exact);
      SDL_SetTextureColorMod(t, u8(d.color.r), u8(d.color.g), u8(d.color.b));
      SDL_SetTextureAlphaMod(t, u8(d.color.a));
      SDL_RenderCopyF(renderer_, t, nullptr, &dst);
      continue;
    }
    float w = std::abs(d.w) * scale, h = std::abs(d.h) * scale;
    SDL_FPoint c = toPx(d.cx, d.cy);
    SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    // A part fill starts from the picture's own left (or bottom); mirrored, that is the screen's
    // right (or top).
    const bool mirrored = d.w < 0, flipped = d.h < 0;
    if (d.kind == DrawCommand::Kind::Quad) {
      if (d.fillVertical) {
        if (!flipped) dst.y += dst.h * (1 - d.fill);
        dst.h *= d.fill;
      } else {
        if (mirrored) dst.x += dst.w * (1 - d.fill);
        dst.w *= d.fill;
      }
      SDL_SetRenderDrawColor(renderer_, u8(d.color.r), u8(d.color.g), u8(d.color.b), u8(d.color.a));
      SDL_SetRenderDrawBlendMode(renderer_, u8(d.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderFillRectF(renderer_, &dst);
      continue;
    }
    CachedSprite* cached = SpriteTexture(d.sprite);
    if (!cached && index < previous.size()) {
      // Until its picture is decoded, what the last frame drew at the same place stands in for it.
      const DrawCommand& p = previous[index];
      if (p.kind == DrawCommand::Kind::Sprite && p.sprite && p.sprite != d.sprite && std::abs(p.cx - d.cx) < 1 &&
          std::abs(p.cy - d.cy) < 1)
        if (auto it = sprites_.find(p.sprite->file); it != sprites_.end() && it->second.texture) cached = &it->second;
    }
    if (!cached) continue;
    SDL_Texture* t = cached->texture;
    const int tw = cached->w, th = cached->h;
    // The part of the whole picture to show, then of that the part the texture holds.
    SDL_Rect src{0, 0, tw, th};
    if (d.fill < 1) {
      if (d.fillVertical) {
        src.h = static_cast<int>(std::lround(th * d.fill));
        src.y = th - src.h;
        if (!flipped) dst.y += dst.h * (1 - d.fill);
        dst.h *= d.fill;
      } else {
        src.w = static_cast<int>(std::lround(tw * d.fill));
        if (mirrored) dst.x += dst.w * (1 - d.fill);
        dst.w *= d.fill;
      }
    }
    // Shown at its own size, a picture goes pixel for pixel onto whole pixels (and a renderer that
    // cuts 43.9999 pixels to 43 gets 44).
    const bool exact =
        std::abs(dst.w - static_cast<float>(src.w)) < 0.01f && std::abs(dst.h - static_cast<float>(src.h)) < 0.01f;
    if (exact) dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
    if (!ShowTexturePart(*cached, mirrored, flipped, src, dst)) continue;
    if (exact) dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    SetSampling(t, cached->nearest, exact);
    // An opaque picture shown whole needs no blending; faded, it blends like any other.
    if (bool blend = !cached->opaque || d.color.a < 1; blend != cached->blended) {
      SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      cached->blended = blend;
    }
    SDL_SetTextureColorMod(t, u8(d.color.r), u8(d.color.g), u8(d.color.b));
    SDL_SetTextureAlphaMod(t, u8(d.color.a));
    int flip = (d.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.h < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!notice_.empty() && now_ < noticeUntil_) {
    DrawCommand notice;
    notice.text.text = notice_;
    notice.fontSize = 30;
    notice.wrap = true;
    notice.w = 600;
    TextKey key = TextLayout::PixelKey(notice, scale);
    int tw = 0, th = 0;
    if (SDL_Texture* t = TextTexture(key, tw, th)) {
      SDL_FPoint c = toPx(0, -420);
      float pad = 20 * scale;
      SDL_FRect bg{c.x - static_cast<float>(tw) / 2 - pad, c.y - static_cast<float>(th) / 2 - pad,
                   static_cast<float>(tw) + 2 * pad, static_cast<float>(th) + 2 * pad};
      SDL_SetRenderDrawColor(renderer_, 20, 22, 40, 220);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_RenderFillRectF(renderer_, &bg);
      SDL_FRect dst{c.x - static_cast<float>(tw) / 2, c.y - static_cast<float>(th) / 2, static_cast<float>(tw),
                    static_cast<float>(th)};
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    }
  }
  SDL_RenderPresent(renderer_);
}

void Renderer::SetVSync(bool on) {
  if (vsync_ == (on ? 1 : 0) || surface_) return;
  vsync_ = on ? 1 : 0;
  SDL_RenderSetVSync(renderer_, vsync_);
}

bool Renderer::Screenshot(const std::string& file) {
  if (surface_) return IMG_SavePNG(surface_, file.c_str()) == 0;
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng

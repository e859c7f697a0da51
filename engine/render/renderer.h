// Draws a world onto an SDL renderer: a window, or an offscreen surface for headless screenshots.
//
// Each frame the scene is turned into a list of draw commands; the screen is redrawn only when that
// list differs from the one last drawn (or the window or its viewport changed), so a screen at rest
// costs next to no CPU. The 720 × 1280 portrait canvas is placed by the viewport the application hands
// in (render/viewport.h); pictures draw wherever they are placed, beyond the canvas too, and text is
// rasterised at the target's real resolution so it stays crisp.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/sprite.h"
#include "render/draw_list.h"
#include "render/text_layout.h"
#include "render/viewport.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

class Renderer {
 public:
  // Draws into a window.
  static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, TextLayout& text);
  // Draws into an offscreen surface of the given pixel size.
  static std::unique_ptr<Renderer> Offscreen(int width, int height, TextLayout& text);
  ~Renderer();

  // Draws the list if it differs from the last one drawn, or when forced; true when it drew.
  bool Draw(const std::vector<DrawCommand>& list, bool force = false);
  // A short notice drawn over everything until `seconds` have passed (the desktop share sheet's).
  void ShowNotice(std::string text, double untilUnscaledTime) {
    notice_ = std::move(text);
    noticeUntil_ = untilUnscaledTime;
  }
  void SetClock(double unscaledTime) { now_ = unscaledTime; }
  // Saves what the target shows now as a PNG.
  bool Screenshot(const std::string& file);
  void Resized() { forceNext_ = true; }
  // Whether presenting waits for the display (the game turns it off and paces its own frames).
  void SetVSync(bool on);
  // Where pictures decoded in the background come from (a scene's pictures, decoded while it loads).
  void SetDecodedSource(std::function<SDL_Surface*(const std::string&)> source) { decoded_ = std::move(source); }
  int frameDraws() const { return draws_; }

  // Where the canvas sits on the target; by default it fits the whole target. The application sets
  // the same viewport that its touches go through.
  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
  const Viewport& viewport() const { return viewport_; }
  // Canvas units to pixels of the target.
  float PixelsPerUnit() const { return viewport_.scale(); }
  // The target's size in pixels.
  void OutputSize(int& width, int& height) const;

 private:
  Renderer() = default;
  SDL_Texture* SpriteTexture(const Sprite* s);
  SDL_Texture* TextTexture(const TextKey& key, int& w, int& h);
  void DrawList(const std::vector<DrawCommand>& list);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  std::map<std::string, SDL_Texture*> sprites_;
  std::function<SDL_Surface*(const std::string&)> decoded_;
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
    long lastUsed;
  };
  std::map<TextKey, CachedText> texts_;
  TextLayout* layout_ = nullptr;
  std::vector<DrawCommand> last_;
  Viewport viewport_, lastViewport_;
  bool forceNext_ = true;
  int draws_ = 0;
  long frame_ = 0;
  std::string notice_;
  double noticeUntil_ = 0;
  double now_ = 0;
  bool noticeShown_ = false;
  int lastW_ = 0, lastH_ = 0;
  int vsync_ = -1;
};

}  // namespace eng

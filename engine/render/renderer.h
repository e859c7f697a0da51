// Draws a world onto an SDL renderer: a window, or an offscreen surface for headless screenshots.
//
// Each frame the scene is turned into a list of draw commands; the screen is redrawn only when that
// list differs from the one last drawn (or the window or its viewport changed), so a screen at rest
// costs next to no CPU. The 720 × 1280 portrait canvas is placed by the viewport the application hands
// in (render/viewport.h); pictures draw wherever they are placed, beyond the canvas too, and text is
// rasterised at the target's real resolution so it stays crisp.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "render/draw_list.h"
#include "render/text_layout.h"
#include "render/viewport.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Rect;
struct SDL_FRect;

namespace eng {

// Bytes of picture textures a renderer keeps by default: a scene's pictures at a phone's resolution
// with room to spare; a scene that shows more only gives up those it has not drawn lately.
inline constexpr std::size_t kDefaultPictureBudget = std::size_t{96} << 20;
// Frames (drawn ones) after which a picture counts as no longer on screen, for the budget.
inline constexpr long kRecentFrames = 480;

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
  // Where pictures come from: decoded ahead on the resources' workers, at the size the screen shows
  // them. Without resources the renderer decodes what it draws itself.
  void SetResources(Resources* resources) { resources_ = resources; }
  // Turns pictures decoded ahead into textures, for up to `milliseconds` (at least one picture), so that
  // the frame that first shows them only draws; one asked for behind the rest (a hidden panel's) is
  // given up when the budget has no room for it. Returns how many it made.
  int UploadDecoded(double milliseconds);
  // Frees the textures of pictures not in `keep` (the scene just left; what the next one shares stays),
  // and of the texts not drawn in the last frame.
  void KeepOnly(const std::set<std::string>& keep);
  // Textures of pictures are kept within this many bytes, the least recently drawn given up first
  // (and before them, those decoded ahead and never drawn). With decoding ahead on, a picture that is
  // not ready is never decoded in the frame: it is asked for at once, and until it comes the picture
  // drawn at its place in the last frame stands in (a portrait changing), or nothing does.
  void SetPictureBudget(std::size_t bytes) { pictureBudget_.SetBudget(bytes); }
  std::size_t pictureBytes() const { return pictureBudget_.used(); }
  std::size_t picturesHeld() const { return sprites_.size(); }
  // Bytes of the rasterised texts kept.
  std::size_t textBytes() const;
  bool HoldsPicture(const std::string& file) const { return sprites_.count(file) != 0; }
  // Milliseconds a frame may spend rasterising texts it has not drawn before; the rest wait for the
  // next frames (a panel's labels appear a frame or two into its opening). 0: no limit.
  void SetTextBudget(double milliseconds) { textBudgetMs_ = milliseconds; }
  int frameDraws() const { return draws_; }

  // Where the canvas sits on the target; by default it fits the whole target. The application sets
  // the same viewport that its touches go through.
  // A change of scale by more than a tenth has the pictures held decoded again, in the background, at
  // the new size; until then they draw scaled from the old.
  void SetViewport(const Viewport& viewport);
  const Viewport& viewport() const { return viewport_; }
  // Canvas units to pixels of the target.
  float PixelsPerUnit() const { return viewport_.scale(); }
  // The target's size in pixels.
  void OutputSize(int& width, int& height) const;

 private:
  Renderer() = default;
  struct CachedSprite {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;      // the whole picture, at the size kept
    Picture::Area placed;  // where the texture's pixels lie in it
    int textureW = 0, textureH = 0;
    bool nearest = false;
    bool opaque = false;  // decoded without a see-through pixel
    bool blended = true;  // the texture's blend mode now
  };
  CachedSprite* SpriteTexture(const Sprite* s);
  CachedSprite* AddSprite(const std::string& file, Picture picture, long lastUse);
  void DropSprite(std::map<std::string, CachedSprite>::iterator it);
  // Destroys textures given up, for about `milliseconds` (at least one).
  void FreeDropped(double milliseconds);
  static bool ShowTexturePart(const CachedSprite& c, bool mirrored, bool flipped, ::SDL_Rect& src, ::SDL_FRect& dst);
  void FitPictureBudget();
  // Drawn pixel for pixel, a texture is sampled nearest (the same picture, for less work); scaled, linearly.
  void SetSampling(SDL_Texture* t, bool& nearest, bool wantNearest);
  SDL_Texture* TextTexture(const TextKey& key, int& w, int& h);
  SDL_Texture* RasteriseText(const TextKey& key, int& w, int& h);
  void DrawList(const std::vector<DrawCommand>& list, const std::vector<DrawCommand>& previous);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  std::map<std::string, CachedSprite> sprites_;
  LruBudget pictureBudget_{kDefaultPictureBudget};
  std::vector<SDL_Texture*> dropped_;  // given up, destroyed over the next frames
  Resources* resources_ = nullptr;
  float picturesAt_ = 0;  // the scale the pictures held were decoded for
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
    long lastUsed;
    bool nearest;
  };
  double textBudgetMs_ = 0;
  double textSpentMs_ = 0;  // this frame's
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

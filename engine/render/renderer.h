// Draws a world onto an SDL renderer: a window, or an offscreen surface for headless screenshots.
//
// Each frame the scene is turned into a list of draw commands; the screen is redrawn only when that
// list differs from the one last drawn (or the window changed), so a screen at rest costs next to no
// CPU. The 720 × 1280 portrait canvas is letterboxed into whatever size the target has, and text is
// rasterised at the target's real resolution so it stays crisp.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"
#include "render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class World;
class Object;
class Text;

constexpr float kCanvasWidth = 720;
constexpr float kCanvasHeight = 1280;

struct TextKey {
  std::string text;
  int pixelSize = 0;
  int wrapWidth = 0;  // pixels; 0 = no wrapping
  int align = 1;      // 0 left, 1 centre, 2 right
  bool bold = false;
  int outline = 0;  // pixels
  unsigned outlineRgba = 0;
  float lineSpacing = 1.25f;
  auto operator<=>(const TextKey&) const = default;
};

struct DrawCommand {
  enum class Kind { Sprite, Text, Quad } kind = Kind::Sprite;
  const Sprite* sprite = nullptr;
  TextKey text;
  // Destination in canvas units: centre and size (sizes may be negative for mirrored pictures).
  float cx = 0, cy = 0, w = 0, h = 0;
  // Text placement inside its box: the box, alignment, and the scale the object applies.
  int valign = 1;
  float scaleX = 1, scaleY = 1;
  float fontSize = 0;  // text: canvas units
  bool wrap = false;   // text: wraps inside the box width
  float outlineWidth = 0;
  float fill = 1;
  bool fillVertical = false;
  Color color{};
  bool clipped = false;
  Rect clip{};
  bool operator==(const DrawCommand&) const = default;
};

// Turns the shown part of a world into draw commands, backmost first.
std::vector<DrawCommand> BuildDrawList(World& world);

class Renderer {
 public:
  // Draws into a window.
  static std::unique_ptr<Renderer> ForWindow(SDL_Window* window);
  // Draws into an offscreen surface of the given pixel size.
  static std::unique_ptr<Renderer> Offscreen(int width, int height);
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

  // Pixel height a text needs when wrapped to `width` units (layout of lists).
  float MeasureTextHeight(const Text& text, float width);

 private:
  Renderer() = default;
  void Viewport(float& scale, float& ox, float& oy, int& pw, int& ph) const;
  SDL_Texture* SpriteTexture(const Sprite* s);
  SDL_Texture* TextTexture(const TextKey& key, int& w, int& h);
  TTF_Font* Font(int pixelSize, bool bold);
  void DrawList(const std::vector<DrawCommand>& list);
  std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int wrapWidth);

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
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::vector<DrawCommand> last_;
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

// The first readable font of the game's font list (Noto Sans CJK for Korean, Japanese and Latin).
std::string FindFontFile(bool bold);

}  // namespace eng

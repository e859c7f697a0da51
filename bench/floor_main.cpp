// The floor the bench compares the game with: a bare SDL2 program that draws one story frame (a
// background, a portrait, the text box and one line of dialogue in the game's font) the plainest way
// SDL allows, and then rests. Whatever the game costs beyond this is the engine's own.
//
//   build/valdorra_floor [--headless] [--idle-seconds N]
//
// It prints its figures as `key value` lines for build/valdorra_bench to read. When started by the
// bench, VALDORRA_SPAWN_NS holds the monotonic clock at the moment the bench started it, so start-up
// is measured from the process's start to its first presented frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "measure.h"

#ifndef VALDORRA_BENCH_ASSETS
#define VALDORRA_BENCH_ASSETS "assets"
#endif

namespace {

using bench::CpuSeconds;
using bench::MonotonicMs;
using bench::StatusKb;

const char* FontFile() {
  const char* fonts[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  for (const char* f : fonts)
    if (std::FILE* fp = std::fopen(f, "rb")) {
      std::fclose(fp);
      return f;
    }
  return nullptr;
}

SDL_Texture* Picture(SDL_Renderer* r, const std::string& path) {
  std::string file = std::string(VALDORRA_BENCH_ASSETS) + "/" + path + ".png";
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    std::fprintf(stderr, "valdorra_floor: cannot read %s\n", file.c_str());
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const double mainMs = MonotonicMs();
  bool headless = false;
  double idleSeconds = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    if (std::strcmp(argv[i], "--idle-seconds") == 0 && i + 1 < argc) idleSeconds = std::atof(argv[++i]);
  }
  const char* spawn = std::getenv("VALDORRA_SPAWN_NS");
  const double startMs = spawn ? std::atof(spawn) / 1e6 : mainMs;

  const int w = 720, h = 1280;
  SDL_Window* window = nullptr;
  SDL_Surface* target = nullptr;
  SDL_Renderer* r = nullptr;
  if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  if (headless) {
    target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(target);
  } else {
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (!window) return 1;
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) return 1;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  SDL_Texture* background = Picture(r, "Img_Story/Bg_Castle");
  SDL_Texture* portrait = Picture(r, "Img_Character/19");
  SDL_Texture* line = nullptr;
  int lineW = 0, lineH = 0;
  if (const char* font = FontFile())
    if (TTF_Font* f = TTF_OpenFont(font, 30)) {
      SDL_Surface* s =
          TTF_RenderUTF8_Blended(f, "에바 공주는 장갑을 단단히 조이고 링 위로 올라섰다.", {255, 255, 255, 255});
      if (s) {
        line = SDL_CreateTextureFromSurface(r, s);
        lineW = s->w;
        lineH = s->h;
        SDL_FreeSurface(s);
      }
      TTF_CloseFont(f);
    }

  auto draw = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (background) SDL_RenderCopy(r, background, nullptr, nullptr);
    if (portrait) {
      int pw = 0, ph = 0;
      SDL_QueryTexture(portrait, nullptr, nullptr, &pw, &ph);
      SDL_Rect dst{(w - pw * 2 / 3) / 2, h - 300 - ph * 2 / 3, pw * 2 / 3, ph * 2 / 3};
      SDL_RenderCopy(r, portrait, nullptr, &dst);
    }
    SDL_Rect box{30, h - 300, w - 60, 250};
    SDL_SetRenderDrawColor(r, 18, 22, 44, 220);
    SDL_RenderFillRect(r, &box);
    if (line) {
      SDL_Rect dst{60, h - 260, lineW, lineH};
      SDL_RenderCopy(r, line, nullptr, &dst);
    }
    SDL_RenderPresent(r);
  };
  auto pump = [&] {
    if (!window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  };

  draw();
  const double firstMs = MonotonicMs();
  std::printf("startup_ms %.1f\n", firstMs - startMs);
  std::printf("startup_from_main_ms %.1f\n", firstMs - mainMs);

  // Let the window settle, then the cost of one more redraw of the same frame.
  for (int i = 0; i < 30; ++i) {
    pump();
    SDL_Delay(16);
  }
  const int redraws = 60;
  double t0 = MonotonicMs();
  for (int i = 0; i < redraws; ++i) draw();
  std::printf("redraw_ms %.3f\n", (MonotonicMs() - t0) / redraws);
  for (int i = 0; i < 30; ++i) {
    pump();
    SDL_Delay(16);
  }
  std::printf("anon_kb %ld\n", StatusKb("RssAnon"));
  std::printf("rss_kb %ld\n", StatusKb("VmRSS"));

  // At rest: a program that waits for events between frames at 60 a second and draws nothing.
  double cpu0 = CpuSeconds();
  double wall0 = MonotonicMs();
  while (MonotonicMs() - wall0 < idleSeconds * 1000) {
    pump();
    SDL_Delay(16);
  }
  std::printf("idle_cpu_pct %.2f\n", (CpuSeconds() - cpu0) / ((MonotonicMs() - wall0) / 1000) * 100);

  double exit0 = MonotonicMs();
  SDL_DestroyTexture(line);
  SDL_DestroyTexture(portrait);
  SDL_DestroyTexture(background);
  SDL_DestroyRenderer(r);
  if (window) SDL_DestroyWindow(window);
  if (target) SDL_FreeSurface(target);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  std::printf("exit_ms %.1f\n", MonotonicMs() - exit0);
  return 0;
}

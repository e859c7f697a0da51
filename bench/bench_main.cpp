// Measures what a phone's player feels: how fast the frame loop runs with a busy screen, how soon the
// first frame appears, how much memory the game takes, and how little CPU a screen at rest costs.
//
//   build/valdorra_bench [--idle-seconds 10]
//
// Figures vary with the machine; they are for comparing builds on one machine, never asserted.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "bench_battle.h"
#include "game.h"
#include "platform/resources.h"
#include "scene/world.h"
#include "ui/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Seconds since the process started, from the kernel's record of its start (10 ms resolution).
double SinceProcessStart() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  std::FILE* u = std::fopen("/proc/uptime", "r");
  double uptime = 0;
  unsigned long long start = 0;
  bool ok = f && u && std::fscanf(u, "%lf", &uptime) == 1;
  if (ok) {
    // Field 22 is the start time in clock ticks; the command name (field 2) may hold spaces.
    char buf[4096];
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    buf[n] = 0;
    const char* p = std::strrchr(buf, ')');
    ok = p && std::sscanf(p + 2, "%*c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu",
                          &start) == 1;
  }
  if (f) std::fclose(f);
  if (u) std::fclose(u);
  return ok ? uptime - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK)) : -1;
}

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// 200 objects of the kinds the battle shows: pictures, labels, and moving, fading ones.
void AddBusyObjects(eng::World& w) {
  const char* sprites[] = {"Img_ActionUI/0.RP1", "Img_Character/01", "Img_Character/19", "Img_ActionUI/0.LP1"};
  for (int i = 0; i < 200; ++i) {
    auto o = std::make_unique<eng::Object>(w, "Busy" + std::to_string(i));
    o->SetLocalPosition({static_cast<float>((i % 10) * 70 - 315), static_cast<float>((i / 10) * 60 - 570), 0});
    o->SetLocalScale({0.25f, 0.25f, 1});
    if (i % 4 == 3) {
      auto* t = o->Add<eng::Text>();
      t->text = "Combo " + std::to_string(i);
      t->fontSize = 90;
      o->SetSize({400, 120});
    } else {
      auto* img = o->Add<eng::Image>();
      img->sprite = w.resources().LoadSprite(sprites[i % 4]);
    }
    eng::Object* live = w.Adopt(std::move(o), &w.sceneRoot());
    // Half of them move for ever, so every frame is redrawn.
    if (i % 2 == 0)
      w.tweens()
          .LocalMoveX(live, live->localPosition().x + 40, 0.5f + static_cast<float>(i % 7) * 0.1f)
          .SetLoops(-1, eng::LoopType::Yoyo);
  }
}

// The story log at its longest: 200 entries of long lines in the three languages, each fitted to its
// wrapped text; the list lays itself out every frame.
eng::ScrollView* AddLog(eng::World& w) {
  const char* lines[] = {
      "에바 공주는 장갑을 단단히 조이고 링 위로 올라섰다. 관중들의 함성이 성벽까지 울려 퍼졌고, 상대는 비웃었다.",
      "エヴァ姫はグローブをしっかりと締め直し、リングへと上がった。観客の歓声は城壁まで響き渡った。",
      "Princess Eva pulled her gloves tight and stepped into the ring. The crowd's roar echoed off the walls."};
  auto view = std::make_unique<eng::Object>(w, "Log");
  view->SetSize({640, 900});
  auto* list = view->Add<eng::ScrollView>();
  list->fitText = "Text";
  list->content = view->AddChild(std::make_unique<eng::Object>(w, "Content"));
  w.Adopt(std::move(view), &w.sceneRoot());
  for (int i = 0; i < 200; ++i) {
    auto entry = std::make_unique<eng::Object>(w, "Entry" + std::to_string(i));
    entry->SetSize({620, 120});
    auto text = std::make_unique<eng::Object>(w, "Text");
    text->SetLocalPosition({0, -20, 0});
    text->SetSize({580, 60});
    auto* t = text->Add<eng::Text>();
    t->text = std::string(lines[i % 3]) + " " + std::to_string(i);
    t->fontSize = 30;
    entry->AddChild(std::move(text));
    w.Adopt(std::move(entry), list->content);
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = Clock::now();
  double idleSeconds = 10;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--idle-seconds") idleSeconds = std::atof(argv[i + 1]);

  std::printf("Valdorra bench\n");

  // Start-up: from main() to the first frame drawn (offscreen, at a phone's 1080 × 1920).
  {
    eng::AppOptions o;
    o.headless = true;
    o.screenW = 1080;
    o.screenH = 1920;
    o.dataDir = "";
    eng::App app(o, game::Hooks());
    if (!app.Init()) return 1;
    app.RunFrame(1.0f / 60);
    app.Screenshot("/dev/null");
    std::printf("  start-up to first rendered frame: %.1f ms from main (%.0f ms from process start)\n",
                Seconds(processStart, Clock::now()) * 1000, SinceProcessStart() * 1000);
  }

  // The frame loop with 200 busy objects, headless, then drawn offscreen every frame.
  for (int rendered = 0; rendered < 2; ++rendered) {
    eng::AppOptions o;
    o.headless = true;
    o.realTime = rendered == 1;  // draws every changed frame offscreen
    o.screenW = 1080;
    o.screenH = 1920;
    eng::App app(o, game::Hooks());
    if (!app.Init()) return 1;
    app.world().LoadSceneNow("02.Menu");
    AddBusyObjects(app.world());
    if (rendered) app.Screenshot("/dev/null");
    const int frames = rendered ? 300 : 3000;
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) app.RunFrame(1.0f / 60);
    double s = Seconds(t0, Clock::now());
    std::printf("  frame loop, 200 objects, %s: %.0f frames/s (%.3f ms a frame)\n",
                rendered ? "drawn offscreen at 1080x1920" : "headless", frames / s, s / frames * 1000);
  }

  // The story log: the first layout measures every line; later frames find them laid out already.
  {
    eng::AppOptions o;
    o.headless = true;
    o.screenW = 1080;
    o.screenH = 2340;
    eng::App app(o, game::Hooks());
    if (!app.Init()) return 1;
    app.world().LoadSceneNow("02.Menu");
    auto t0 = Clock::now();
    eng::ScrollView* log = AddLog(app.world());
    log->Relayout();
    double first = Seconds(t0, Clock::now());
    const int frames = 600;
    t0 = Clock::now();
    for (int f = 0; f < frames; ++f) app.RunFrame(1.0f / 60);
    double s = Seconds(t0, Clock::now());
    std::printf("  story log, 200 fitted entries: first layout %.1f ms, then %.3f ms a frame\n", first * 1000,
                s / frames * 1000);
  }

  if (BenchBattles() != 0) return 1;

  // A screen at rest, paced in real time at 60 frames a second as on a phone.
  {
    eng::AppOptions o;
    o.headless = true;
    o.realTime = true;
    o.screenW = 1080;
    o.screenH = 1920;
    o.maxFrames = static_cast<int>(idleSeconds * 60);
    eng::App app(o, game::Hooks());
    if (!app.Init()) return 1;
    app.world().LoadSceneNow("02.Menu");
    // Let the title's opening animations play out first: the screen is at rest after them.
    for (int f = 0; f < 180; ++f) app.RunFrame(1.0f / 60);
    app.Screenshot("/dev/null");
    double cpu0 = CpuSeconds();
    auto t0 = Clock::now();
    app.Run();
    double wall = Seconds(t0, Clock::now());
    double cpu = CpuSeconds() - cpu0;
    std::printf("  screen at rest for %.0f s: %.1f %% of one core (%ld redraws)\n", wall, cpu / wall * 100,
                app.framesDrawn());
  }

  std::printf("  peak memory: %.1f MB\n", static_cast<double>(PeakKb()) / 1024);
  return 0;
}

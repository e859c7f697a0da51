// Measures what a player feels, beside what a bare SDL2 program costs on the same machine (the floor,
// bench/floor_main.cpp): how soon the first frame shows after the process starts, how long the longest
// frames of a scripted tour take and how many miss 1/60 s, how much a redraw costs, how much memory
// each screen holds, how little CPU a screen at rest burns, and how long quitting takes.
//
//   build/valdorra_bench [--headless] [--runs N] [--idle-seconds 3] [--verbose]
//
// With a display (DISPLAY or WAYLAND_DISPLAY set) the game and the floor open real windows; without one,
// or with --headless, both draw offscreen with SDL's software renderer. The tour and the floor each run
// in a process of their own (this program started again with --tour, and valdorra_floor), so that
// start-up is measured from a real process start and memory is each process's own.
//
// With --runs N each figure is the median of N runs (a shared machine's load comes and goes).
// Figures vary with the machine; they are for comparing builds on one machine, never asserted.
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "battle/game_controller.h"
#include "bench_battle.h"
#include "game.h"
#include "measure.h"
#include "scene/graphic.h"
#include "scene/world.h"
#include "state/singleton.h"
#include "ui/widgets.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

using bench::CpuSeconds;
using bench::MonotonicMs;
using bench::StatusKb;

// A screen's name as one word of the report ("chapter list" → "chapter-list").
std::string Key(std::string name) {
  for (char& c : name)
    if (c == ' ') c = '-';
  return name;
}

// Whether a bound call is "Class.Handler", the class also matching a base class it answers for
// ("StoryController.OnClickScreen" is Story1Controller's in Part 1).
bool Calls(const eng::Call& c, const std::string& name) {
  std::size_t dot = name.find('.');
  if (!c.target || !c.handler || dot == std::string::npos || c.handler->name != name.substr(dot + 1)) return false;
  const eng::ClassInfo* info = c.target->classInfo();
  return info && info->Answers(name.substr(0, dot));
}

// --- the tour (child process) ---------------------------------------------------------------------------

// Plays the game as a player would, frame by frame in real time, and prints what it measured.
class Tour {
 public:
  Tour(eng::App& app, bool window, double idleSeconds) : app_(app), window_(window), idleSeconds_(idleSeconds) {}

  // One frame as the game's own loop runs it: the frame's work timed, the rest of 1/60 s slept out.
  void Frame() {
    const double start = MonotonicMs();
    if (window_) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    app_.RunFrame(1.0f / 60);
    const double ms = MonotonicMs() - start;
    ++frames_;
    if (ms > longest_) {
      longest_ = ms;
      longestStep_ = step_;
    }
    if (ms > kFrameBudgetMs) {
      ++slow_;
      std::printf("slow_frame %.1f ms in %s\n", ms, step_.c_str());
    }
    const double left = kFrameBudgetMs - (MonotonicMs() - start);
    if (left > 0.5) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(left * 1000)));
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) Frame();
  }
  void Step(const std::string& name) { step_ = name; }

  bool WaitScene(const std::string& scene, double timeout = 10) {
    for (int i = 0; i < timeout * 60 && app_.world().activeSceneName() != scene; ++i) Frame();
    if (app_.world().activeSceneName() == scene) return true;
    std::printf("tour_error %s: still in %s, waiting for %s\n", step_.c_str(), app_.world().activeSceneName().c_str(),
                scene.c_str());
    return false;
  }

  // A tap on the shown button bound to the handler ("MenuController.OnClickPart1"), where a player's
  // finger would reach it; waits (up to `wait` seconds) for the button to take taps, as a player
  // waits for a story's line to finish before tapping on.
  bool Press(const std::string& handler, double wait = 10, bool report = true) {
    for (int frame = 0; frame <= wait * 60; ++frame) {
      for (eng::Button* b : app_.world().EnabledOfType<eng::Button>())
        for (const eng::Call& c : b->onClick) {
          if (!Calls(c, handler)) continue;
          eng::Rect r = eng::WorldRect(*b->object());
          for (eng::Vec2 p :
               {eng::Vec2{r.cx, r.cy}, eng::Vec2{r.cx, r.cy + r.h / 8}, eng::Vec2{r.cx, r.cy - r.h / 3}}) {
            if (eng::HitTest(app_.world(), p).button != b) continue;
            app_.input().Pointer({eng::PointerEvent::Type::Down, p});
            app_.input().Pointer({eng::PointerEvent::Type::Up, p});
            Frame();
            return true;
          }
        }
      Frame();
    }
    if (report) std::printf("tour_error %s: no button a player could tap calls %s\n", step_.c_str(), handler.c_str());
    return false;
  }
  void Back() {
    app_.input().PressKey(eng::Key::Back);
    Frame();
  }

  // Plays the open battle as the automation tests' winning player does, through the on-screen buttons
  // and in real time, until it is decided: guards the side the enemy winds up on, counters, punches
  // with alternating hands and enters the skill challenge's icons. Once, in an enemy turn, it keeps
  // its hands still for a while and measures the CPU that turn burns. False if no fight is there.
  bool PlayBattle(double timeout = 120) {
    auto* gc = static_cast<game::GameController*>(app_.world().FindUniqueComponent("GameController"));
    if (!gc) return false;
    bool measured = false, challenge = false, finishing = false;
    for (int frame = 0; frame < timeout * 60 && !gc->bGameStatus; ++frame) {
      game::Singleton* s = game::Singleton::instance;
      if (s && s->GetShowTutorial()) {
        Seconds(0.4);
        Press("TutorialController.OnClickClose", 0, false);  // tried again until the panel takes it
        continue;
      }
      if (!measured && !gc->bAttack && !gc->bReady && !gc->bRage) {
        measured = true;
        Step("battle, enemy turn");
        IdleCpu("battle enemy turn", 1.5);
        Step("battle");
        continue;
      }
      const char* press = nullptr;
      switch (gc->iAttackState) {
        case 1:
          press = "GameController.OnClickRightButton";
          break;
        case 2:
          press = "GameController.OnClickLeftButton";
          break;
        case 10:
          press = "GameController.OnClickUpButton";
          break;
        case 12: {
          challenge = true;
          Step("skill challenge");
          int kind = gc->iSkillIndex < static_cast<int>(gc->iSkillKinds.size())
                         ? gc->iSkillKinds[static_cast<std::size_t>(gc->iSkillIndex)]
                         : 0;
          press = kind == 0   ? "GameController.OnClickRightButton"
                  : kind == 1 ? "GameController.OnClickLeftButton"
                              : "GameController.OnClickUpButton";
          break;
        }
        case 0:
          if (gc->bAttack && !gc->bReady && !gc->bRage)
            press = gc->bRightPunchPrev ? "GameController.OnClickLeftButton" : "GameController.OnClickRightButton";
          break;
        default:
          break;
      }
      if (gc->bRage && gc->iAttackState != 12 && challenge) {
        finishing = true;
        Step("finishing move");
      } else if (!gc->bRage && step_ != "battle" && step_ != "battle, enemy turn") {
        Step("battle");
      }
      if (press) {
        Press(press, 0);
        // A thumb taps about eight times a second.
        Seconds(0.12);
      } else {
        Frame();
      }
    }
    std::printf("battle_decided %d\nbattle_challenge %d\nbattle_finishing_move %d\n", gc->bGameStatus ? 1 : 0,
                challenge ? 1 : 0, finishing ? 1 : 0);
    return gc->bGameStatus;
  }

  // The memory a screen holds once it has settled: the screen plays on until the pictures it asked
  // for ahead are decoded (a decode under way holds a whole picture's pixels for a few frames; the
  // peak figure counts those).
  void Screen(const std::string& name) {
    for (int frame = 0; frame < 300 && !app_.resources().decodingIdle(); ++frame) Frame();
    std::printf("anon:%s %ld\nrss:%s %ld\n", Key(name).c_str(), StatusKb("RssAnon"), Key(name).c_str(),
                StatusKb("VmRSS"));
    if (eng::Renderer* r = app_.renderer())
      std::printf("pictures:%s %zu\ntexts:%s %zu\ndecoded:%s %ld\nwaiting:%s %zu\n", Key(name).c_str(),
                  r->pictureBytes() >> 10, Key(name).c_str(), r->textBytes() >> 10, Key(name).c_str(),
                  app_.resources().picturesDecoded(), Key(name).c_str(), app_.resources().decodedBytes() >> 10);
  }
  // What drawing the screen again costs, the draw list built and presented.
  void Redraw(const std::string& name) {
    eng::Renderer* r = app_.renderer();
    if (!r) return;
    const int n = 30;
    double t0 = MonotonicMs();
    for (int i = 0; i < n; ++i) r->Draw(eng::BuildDrawList(app_.world()), true);
    std::printf("redraw:%s %.3f\n", Key(name).c_str(), (MonotonicMs() - t0) / n);
  }
  // Plays on until the screen has drawn nothing new for half a second (at most `timeout` seconds):
  // a story waiting for its reader, once its last staging and the indicator's hops are over.
  void Rest(double timeout = 10) {
    long last = app_.framesDrawn();
    for (int frame = 0, still = 0; frame < timeout * 60 && still < 30; ++frame) {
      Frame();
      still = app_.framesDrawn() == last ? still + 1 : 0;
      last = app_.framesDrawn();
    }
  }
  // CPU burnt while the screen plays on by itself.
  void IdleCpu(const std::string& name, double seconds = 0) {
    double cpu0 = CpuSeconds();
    double wall0 = MonotonicMs();
    long draws0 = app_.framesDrawn();
    Seconds(seconds > 0 ? seconds : idleSeconds_);
    double wall = (MonotonicMs() - wall0) / 1000;
    std::printf("idle:%s %.2f\ndraws:%s %ld\nidle_seconds:%s %.1f\n", Key(name).c_str(),
                (CpuSeconds() - cpu0) / wall * 100, Key(name).c_str(), app_.framesDrawn() - draws0, Key(name).c_str(),
                seconds > 0 ? seconds : idleSeconds_);
  }

  void Summary() const {
    std::printf("frames %d\n", frames_);
    std::printf("slow_frames %d\n", slow_);
    std::printf("longest_frame %.1f\nlongest_step %s\n", longest_, longestStep_.c_str());
  }
  // The first frame is start-up's; the tour's figures count from the next one.
  void ResetFrames() {
    frames_ = slow_ = 0;
    longest_ = 0;
  }

 private:
  eng::App& app_;
  bool window_;
  double idleSeconds_;
  std::string step_ = "start-up";
  int frames_ = 0, slow_ = 0;
  double longest_ = 0;
  std::string longestStep_;
};

int RunTour(bool window, double idleSeconds) {
  const double mainMs = MonotonicMs();
  const char* spawn = std::getenv("VALDORRA_SPAWN_NS");
  const double startMs = spawn ? std::atof(spawn) / 1e6 : mainMs;

  eng::AppOptions o;
  o.headless = !window;
  o.realTime = !window;  // headless, changed frames are still drawn offscreen, as a window would show them
  o.screenW = 720;
  o.screenH = 1280;
  o.dataDir = std::string("/tmp/valdorra-bench-") + std::to_string(::getpid());
  o.language = "Korean";
  auto app = std::make_unique<eng::App>(o, game::Hooks());
  if (!app->Init()) return 1;
  if (!window && !app->EnsureOffscreen()) return 1;
  const double initMs = MonotonicMs();
  Tour tour(*app, window, idleSeconds);
  tour.Frame();
  const double firstMs = MonotonicMs();
  std::printf("startup_ms %.1f\n", firstMs - startMs);
  std::printf("startup_from_main_ms %.1f\n", firstMs - mainMs);
  std::printf("startup_init_ms %.1f\n", initMs - mainMs);
  std::printf("startup_first_frame_ms %.1f\n", firstMs - initMs);
  tour.ResetFrames();

  // A step that fails (a button the game no longer has) ends the tour: what follows would measure the
  // wrong screens.
  auto failed = [&] {
    tour.Summary();
    std::printf("tour_ok 0\n");
    return 3;
  };
  tour.Step("intro");
  if (!tour.WaitScene("02.Menu")) return failed();
  tour.Step("menu");
  tour.Seconds(2.5);  // the title drops, the subtitle pops, then the menu rests
  tour.Screen("menu");
  tour.Redraw("menu");

  tour.Step("chapter list");
  if (!tour.Press("MenuController.OnClickPart1")) return failed();
  tour.Seconds(1);
  tour.Screen("chapter list");
  tour.Redraw("chapter list");
  tour.Step("chapter list closing");
  tour.Back();
  tour.Seconds(1);

  tour.Step("settings");
  if (!tour.Press("MenuController.OnClickSettings")) return failed();
  tour.Seconds(1);
  tour.Screen("settings");
  tour.Redraw("settings");
  tour.Step("settings closing");
  tour.Back();
  tour.Seconds(1);

  tour.Step("list to story");
  if (!tour.Press("MenuController.OnClickPart1")) return failed();
  tour.Seconds(0.6);
  if (!tour.Press("Part1Controller.OnClickPrologue")) return failed();
  tour.Seconds(0.2);
  if (!tour.Press("Part1Controller.OnClickStart")) return failed();
  if (!tour.WaitScene("00.Prologue")) return failed();
  tour.Step("story");
  // The title cover fades, the first line shows and its indicator hops, then the screen waits.
  tour.Seconds(2);
  tour.Screen("story");
  tour.Redraw("story");
  tour.Rest();
  tour.IdleCpu("story");
  // Lines passed by taps, as a reader would; the staged ones change pictures and play effects.
  tour.Step("story lines");
  for (int i = 0; i < 8; ++i) {
    if (!tour.Press("StoryController.OnClickScreen")) return failed();
    tour.Seconds(0.9);
  }
  // The hand-over from one story scene to the next (skipping the rest of the Prologue).
  tour.Step("story to story");
  if (!tour.Press("StoryController.OnClickSkip")) return failed();
  if (!tour.WaitScene("01.Ch1")) return failed();
  tour.Step("staged lines");
  tour.Seconds(1.5);
  for (int i = 0; i < 10; ++i) {
    if (!tour.Press("StoryController.OnClickScreen")) return failed();
    tour.Seconds(0.9);
  }
  tour.Screen("story with staged lines");

  // The hand-over from the story to its battle, behind the loading picture.
  tour.Step("story to battle");
  if (!tour.Press("StoryController.OnClickSkip")) return failed();
  if (!tour.WaitScene("01.Act1")) return failed();
  tour.Step("battle");
  tour.Seconds(2);
  tour.Screen("battle");
  tour.Redraw("battle");
  if (!tour.PlayBattle()) return failed();
  tour.Screen("battle decided");

  // Won: on to the story after the battle, then back to the menu through the settings panel.
  tour.Step("battle to story");
  if (!tour.Press("GameController.OnClickNext")) return failed();
  if (!tour.WaitScene("01.Ch1")) return failed();
  tour.Step("story after the battle");
  tour.Seconds(2);
  if (!tour.Press("StoryController.OnClickSettings")) return failed();
  tour.Seconds(1);
  tour.Step("story to menu");
  if (!tour.Press("SettingController.OnClickMainMenu")) return failed();
  if (!tour.WaitScene("02.Menu")) return failed();
  tour.Step("menu again");
  tour.Seconds(2);
  tour.Screen("menu again");

  tour.Summary();
  std::printf("tour_ok 1\n");
  std::printf("peak_rss_kb %ld\n", StatusKb("VmHWM"));
  std::fflush(stdout);
  const double exit0 = MonotonicMs();
  app.reset();
  std::printf("exit_ms %.1f\n", MonotonicMs() - exit0);
  std::error_code ec;
  std::filesystem::remove_all(o.dataDir, ec);
  return 0;
}

// --- the report (parent process) ------------------------------------------------------------------------

// Runs a program with the spawn time in its environment and collects its `key value…` lines.
std::vector<std::string> RunChild(const std::vector<std::string>& args) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return {};
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::string ns = std::to_string(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], 1);
    close(pipefd[0]);
    close(pipefd[1]);
    setenv("VALDORRA_SPAWN_NS", ns.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipefd[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t nl = out.find('\n', at);
    lines.push_back(out.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
    at = nl == std::string::npos ? out.size() : nl + 1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    lines.push_back("child_failed " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
  return lines;
}

std::string Dir(const char* argv0) {
  std::string self = argv0;
  std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

// One run's figures: `KEY NUMBER` lines as numbers, the rest as text by their first word.
struct Figures {
  std::vector<std::string> order;
  std::map<std::string, double> numbers;
  std::map<std::string, std::vector<std::string>> text;
};
Figures Parse(const std::vector<std::string>& lines) {
  Figures f;
  for (const std::string& l : lines) {
    std::size_t sp = l.find(' ');
    if (sp == std::string::npos) continue;
    std::string key = l.substr(0, sp), rest = l.substr(sp + 1);
    char* end = nullptr;
    double v = std::strtod(rest.c_str(), &end);
    if (end != rest.c_str() && *end == 0) {
      if (!f.numbers.count(key)) f.order.push_back(key);
      f.numbers[key] = v;
    } else {
      f.text[key].push_back(rest);
    }
  }
  return f;
}
// The median over the runs of a figure, or -1 when no run has it.
double Median(const std::vector<Figures>& runs, const std::string& key) {
  std::vector<double> v;
  for (const Figures& f : runs)
    if (auto it = f.numbers.find(key); it != f.numbers.end()) v.push_back(it->second);
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
double Max(const std::vector<Figures>& runs, const std::string& key) {
  double m = -1;
  for (const Figures& f : runs)
    if (auto it = f.numbers.find(key); it != f.numbers.end()) m = std::max(m, it->second);
  return m;
}

void Row(const std::string& what, double game, double floor, const char* unit) {
  if (floor > 0)
    std::printf("  %-44s %9.1f %-4s  floor %8.1f %-4s  %5.2f x\n", what.c_str(), game, unit, floor, unit, game / floor);
  else
    std::printf("  %-44s %9.1f %-4s\n", what.c_str(), game, unit);
}

}  // namespace

int main(int argc, char** argv) {
  double idleSeconds = 3;
  bool headless = false, tour = false, verbose = false;
  int runs = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--idle-seconds" && i + 1 < argc) idleSeconds = std::atof(argv[++i]);
    if (a == "--headless") headless = true;
    if (a == "--tour") tour = true;
    if (a == "--verbose") verbose = true;
    if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool window = !headless && ((display && *display) || (wayland && *wayland));
  if (tour) return RunTour(window, idleSeconds);

  std::string dir = Dir(argv[0]);
  std::string idle = std::to_string(idleSeconds);
  std::vector<std::string> floorArgs{dir + "/valdorra_floor", "--idle-seconds", idle};
  std::vector<std::string> tourArgs{dir + "/valdorra_bench", "--tour", "--idle-seconds", idle};
  if (!window) {
    floorArgs.push_back("--headless");
    tourArgs.push_back("--headless");
  }
  std::vector<Figures> floor, game;
  for (int r = 0; r < runs; ++r) {
    floor.push_back(Parse(RunChild(floorArgs)));
    std::vector<std::string> lines = RunChild(tourArgs);
    if (verbose)
      for (const std::string& l : lines) std::printf("    | %s\n", l.c_str());
    game.push_back(Parse(lines));
  }

  std::printf("Valdorra bench (%s, 720 x 1280; %s)\n", window ? "a real window" : "headless, drawn offscreen",
              runs > 1 ? ("medians of " + std::to_string(runs) + " runs").c_str() : "one run");
  Row("start-up: process start to first frame", Median(game, "startup_ms"), Median(floor, "startup_ms"), "ms");
  Row("  of which the set-up (App::Init)", Median(game, "startup_init_ms"), -1, "ms");
  Row("  of which the first frame", Median(game, "startup_first_frame_ms"), -1, "ms");
  std::printf("  %-44s %9.1f ms    (longest of all runs: %.1f ms)\n", "tour: longest frame after the first",
              Median(game, "longest_frame"), Max(game, "longest_frame"));
  std::printf("  %-44s %9.0f of %.0f\n", "tour: frames over 16.7 ms", Median(game, "slow_frames"),
              Median(game, "frames"));
  for (std::size_t r = 0; r < game.size(); ++r)
    for (const std::string& l : game[r].text["slow_frame"]) std::printf("      run %zu: %s\n", r + 1, l.c_str());
  const std::vector<std::string>& keys = game.front().order;
  for (const char* kind : {"redraw:", "anon:", "rss:", "idle:"})
    for (const std::string& key : keys) {
      if (key.rfind(kind, 0) != 0) continue;
      std::string screen = key.substr(std::strlen(kind));
      for (char& c : screen)
        if (c == '-') c = ' ';
      const double v = Median(game, key);
      if (std::strcmp(kind, "redraw:") == 0) Row("redraw: " + screen, v, Median(floor, "redraw_ms"), "ms");
      if (std::strcmp(kind, "anon:") == 0)
        Row("anonymous memory: " + screen, v / 1024, Median(floor, "anon_kb") / 1024, "MiB");
      if (std::strcmp(kind, "rss:") == 0)
        Row("resident memory: " + screen, v / 1024, Median(floor, "rss_kb") / 1024, "MiB");
      if (std::strcmp(kind, "idle:") == 0)
        std::printf("  %-44s %9.2f %%     floor %8.2f %%     (%.0f redraws in %.1f s)\n",
                    ("idle CPU: " + screen).c_str(), v, Median(floor, "idle_cpu_pct"),
                    Median(game, "draws:" + key.substr(5)), Median(game, "idle_seconds:" + key.substr(5)));
    }
  std::printf("  %-44s %s\n", "battle: decided, skill challenge, finishing move",
              Median(game, "battle_decided") == 1 && Median(game, "battle_challenge") == 1 &&
                      Median(game, "battle_finishing_move") == 1
                  ? "all played"
                  : "NOT all played");
  Row("peak resident memory", Median(game, "peak_rss_kb") / 1024, -1, "MiB");
  Row("exit: the game's shutdown", Median(game, "exit_ms"), Median(floor, "exit_ms"), "ms");
  bool ok = true;
  for (const Figures& f : game) {
    for (const char* key : {"tour_error", "child_failed"})
      for (const std::string& l : f.text.count(key) ? f.text.at(key) : std::vector<std::string>{})
        std::printf("  ! %s %s\n", key, l.c_str());
    if (f.numbers.count("child_failed") || (f.numbers.count("tour_ok") ? f.numbers.at("tour_ok") : 0) != 1) ok = false;
  }
  for (const Figures& f : floor)
    if (f.numbers.count("child_failed"))
      std::printf("  ! the floor program failed (%.0f)\n", f.numbers.at("child_failed"));
  // The battle's own figures: fights played headless by the test player, a busy frame drawn offscreen.
  std::printf("Battle figures (headless)\n");
  if (BenchBattles() != 0) ok = false;
  return ok ? 0 : 1;
}

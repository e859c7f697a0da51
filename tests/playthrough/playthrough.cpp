// The play-through: plays the whole game as a new player, from a fresh settings folder, through the
// same input path a player has. The menu, the Part 1 list and the Prologue; every story section read
// by tapping the dialogue box whenever input opens (or skipped by its button, for the runs that test
// the battles of another mode); every battle won by the battle player (tests/automation/lib/
// battle_player.vdi), which answers the fight through its buttons; the endings of Part 1 and Part 2,
// back to the menu and on from the next Part's list; the Epilogue and the last ending, back to the
// menu.
//
// At every screen it checks the scene and stage code the previous one handed over to, the tune, the
// ending selector, and, once the screen is left, the furthest chapter stored on the device. It fails
// with the screen, the stage code and the line when input stays locked for 10 s of game time.
//
//   valdorra_playthrough --assets DIR --battle-player FILE --data-dir DIR --lang LANGUAGE
//                        [--mode easy|normal|hard] [--skip-stories]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "automation/script_runner.h"
#include "game.h"
#include "scene/world.h"
#include "state/singleton.h"
#include "story/story_controller.h"
#include "ui/event_system.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kLockLimitFrames = 600;   // 10 s of game time
constexpr int kLoadLimitFrames = 600;   // a hand-over that has not arrived after 10 s went wrong
const eng::Vec2 kDialogueBox{0, -480};  // where the player's thumb taps to read on

// What the player meets, in the order of play. Written from the story's and the audio's design, not
// read from the game's tables, so that a wrong row in them shows up here.
enum class Kind { Menu, Story, Battle, End };
struct Screen {
  Kind kind;
  std::string_view scene;
  int stage;  // the stage code on arrival (for the ending: the ending selector; for the menu: the Part to start, 0
              // none)
  std::string_view tune;
  int maxAfter;  // the furthest chapter stored on the device once the screen is left; -1: none yet
};

constexpr Screen kJourney[] = {
    {Kind::Menu, "02.Menu", 1, "Music/Menu", -1},
    {Kind::Story, "00.Prologue", 0, "Music/Prologue", 1},
    {Kind::Story, "01.Ch1", 11, "Music/Mystery", 1},
    {Kind::Battle, "01.Act1", 11, "Music/Battle1", 2},
    {Kind::Story, "01.Ch1", 12, "Music/Mystery", 2},
    {Kind::Story, "02.Ch2", 21, "Music/Story", 2},
    {Kind::Battle, "02.Act2", 21, "Music/Battle1", 3},
    {Kind::Story, "02.Ch2", 22, "Music/Story", 3},
    {Kind::Story, "03.Ch3", 31, "Music/Story", 3},
    {Kind::Battle, "03.Act3", 31, "Music/Battle1", 4},
    {Kind::Story, "03.Ch3", 32, "Music/Story", 4},
    {Kind::Story, "04.Ch4", 41, "Music/Story2", 4},
    {Kind::Battle, "04.Act4", 41, "Music/Battle2", 5},
    {Kind::Story, "04.Ch4", 42, "Music/Story2", 5},
    {Kind::Story, "05.Ch5", 51, "Music/Story2", 5},
    {Kind::Battle, "05.Act5", 51, "Music/Battle2", 6},
    {Kind::Story, "05.Ch5", 52, "Music/Story2", 6},
    {Kind::Story, "06.Ch6", 61, "Music/Mystery", 6},
    {Kind::Battle, "06.Act6", 61, "Music/Battle2", 7},
    {Kind::Story, "06.Ch6", 62, "Music/Sorrow", 7},
    {Kind::End, "03.End", 0, "Music/End", 7},
    {Kind::Menu, "02.Menu", 2, "Music/Menu", 7},
    {Kind::Story, "07.Ch7", 71, "Music/Story", 7},
    {Kind::Battle, "07.Act7", 71, "Music/Battle3", 8},
    {Kind::Story, "07.Ch7", 72, "Music/Story", 8},
    {Kind::Story, "08.Ch8", 81, "Music/Story", 8},
    {Kind::Battle, "08.Act8", 81, "Music/Battle3", 9},
    {Kind::Story, "08.Ch8", 82, "Music/Story", 9},
    {Kind::Story, "09.Ch9", 91, "Music/Story2", 9},
    {Kind::Battle, "09.Act9", 91, "Music/Battle3", 10},
    {Kind::Story, "09.Ch9", 92, "Music/Story2", 10},  // the review prompt, the first time through
    {Kind::Story, "10.Ch10", 100, "Music/Mystery", 11},
    {Kind::Story, "11.Ch11", 111, "Music/Story", 11},
    {Kind::Battle, "10.Act11", 111, "Music/Battle4", 12},
    {Kind::Story, "11.Ch11", 112, "Music/Sorrow", 12},
    {Kind::Story, "12.Ch12", 120, "Music/Joy", 13},
    {Kind::End, "03.End", 1, "Music/End", 13},
    {Kind::Menu, "02.Menu", 3, "Music/Menu", 13},
    {Kind::Story, "13.Ch13", 131, "Music/Story2", 13},
    {Kind::Battle, "11.Act13", 131, "Music/Battle4", 14},
    {Kind::Story, "13.Ch13", 132, "Music/Story2", 14},
    {Kind::Story, "14.Ch14", 141, "Music/Story", 14},
    {Kind::Battle, "12.Act14", 141, "Music/Battle5", 15},
    {Kind::Story, "14.Ch14", 142, "Music/Sorrow", 15},
    {Kind::Story, "15.Ch15", 150, "Music/Mystery", 16},
    {Kind::Story, "16.Ch16", 160, "Music/Story2", 17},
    {Kind::Story, "17.Epilogue", 170, "Music/Epilogue", 17},
    {Kind::End, "03.End", 2, "Music/End", 17},
    {Kind::Menu, "02.Menu", 0, "Music/Menu", 17},
};

struct Options {
  std::string assets, battlePlayer, dataDir, language = "Korean", mode = "normal";
  bool skipStories = false;
};

struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Player {
 public:
  Player(eng::App& app, const Options& o) : app_(app), runner_(app), options_(o) {}

  void Play() {
    WaitScene("02.Menu");
    Expect("prefs.saved.MaxChapter", "absent", "a new player has no furthest chapter stored");
    for (const Screen& screen : kJourney) {
      screen_ = &screen;
      Arrive(screen);
      auto start = runner_.framesRun() + frames_;
      switch (screen.kind) {
        case Kind::Menu:
          StartPart(screen.stage);
          break;
        case Kind::Story:
          options_.skipStories ? SkipStory() : ReadStory();
          break;
        case Kind::Battle:
          WinBattle();
          break;
        case Kind::End:
          LeaveEnding();
          break;
      }
      if (screen.kind != Kind::Menu || screen.stage != 0) {
        Expect("prefs.saved.MaxChapter", screen.maxAfter < 0 ? "absent" : std::to_string(screen.maxAfter),
               "the furthest chapter stored after it");
      }
      std::printf("%-11s %-6s %4d  %6.1f s%s\n", std::string(screen.scene).c_str(), KindName(screen.kind), screen.stage,
                  (runner_.framesRun() + frames_ - start) * kFrame, detail_.c_str());
      detail_.clear();
    }
  }

  long frames() const { return runner_.framesRun() + frames_; }

 private:
  static const char* KindName(Kind k) {
    switch (k) {
      case Kind::Menu:
        return "menu";
      case Kind::Story:
        return "story";
      case Kind::Battle:
        return "battle";
      case Kind::End:
        return "ending";
    }
    return "?";
  }

  eng::World& world() { return app_.world(); }
  game::Singleton& state() {
    if (!game::Singleton::instance) Fail("the game state is gone");
    return *game::Singleton::instance;
  }

  void Frame() {
    app_.RunFrame(kFrame);
    ++frames_;
  }

  [[noreturn]] void Fail(const std::string& what) {
    std::ostringstream out;
    out << options_.language << ", " << options_.mode << ": " << world().activeSceneName();
    if (game::Singleton::instance) out << " (stage " << game::Singleton::instance->GetStage() << ")";
    if (screen_) out << ", playing " << screen_->scene << " " << KindName(screen_->kind) << " " << screen_->stage;
    out << ": " << what;
    throw Fault(out.str());
  }

  std::string Value(const std::string& expr) {
    std::string error;
    auto v = runner_.Evaluate(expr, error);
    if (!v) Fail(expr + ": " + error);
    return *v;
  }

  void Expect(const std::string& expr, const std::string& want, const std::string& why) {
    std::string got = Value(expr);
    if (got != want) Fail(why + ": " + expr + " is " + got + ", expected " + want);
  }

  // Lines of the automation language, run as a script would run them; their own failure is printed
  // by the runner above ours.
  void Script(const std::string& lines, const std::string& what) {
    std::istringstream in(lines);
    if (runner_.Run(in, "playthrough") != 0) Fail(what + " failed (the runner's message is above)");
  }

  void WaitScene(std::string_view scene) {
    for (int i = 0; i <= kLoadLimitFrames; ++i) {
      if (world().activeSceneName() == scene) return;
      Frame();
    }
    Fail("expected the scene " + std::string(scene) + " within 10 s");
  }

  // The hand-over that led here: its scene, stage code or ending selector, and the tune.
  void Arrive(const Screen& s) {
    WaitScene(s.scene);
    if (s.kind == Kind::Story || s.kind == Kind::Battle) {
      if (state().GetStage() != s.stage)
        Fail("arrived with stage code " + std::to_string(state().GetStage()) + ", expected " + std::to_string(s.stage));
    }
    if (s.kind == Kind::End) Expect("Singleton.iEnd", std::to_string(s.stage), "the ending selector");
    Expect("music", std::string(s.tune), "the tune");
    Expect("music.playing", "true", "the tune plays");
    Expect("timescale", "1", "the screen starts unpaused");
  }

  void StartPart(int part) {
    std::string n = std::to_string(part);
    if (part == 0) {
      // The whole story has been played: every Part is open.
      Expect("MenuController.GO_Lock2.shown", "false", "Part 2 is unlocked");
      Expect("MenuController.GO_Lock3.shown", "false", "Part 3 is unlocked");
      return;
    }
    std::string list = "Part" + n + "Controller";
    Script("wait 0.5\npress MenuController.OnClickPart" + n + "\nwait 0.5\n", "opening the list of Part " + n);
    // The mode is chosen in the first list; the later ones show it checked, as it was stored.
    if (part == 1)
      Script("press " + list + ".OnClick" + ModeName() + "\n", "choosing the mode");
    else
      Expect(list + ".GO_Check" + std::to_string(ModeIndex() + 1) + ".shown", "true", "the stored mode is checked");
    Expect("prefs.saved.Mode", std::to_string(ModeIndex()), "the mode stored");
    // The list opens on the furthest chapter reached, which is this Part's first.
    Script("press " + list + ".OnClickStart\n", "starting Part " + n + " from its list");
  }

  int ModeIndex() const { return options_.mode == "easy" ? 0 : options_.mode == "hard" ? 2 : 1; }
  std::string ModeName() const {
    return options_.mode == "easy" ? "Easy" : options_.mode == "hard" ? "Hard" : "Normal";
  }

  game::StoryController* FindStory() {
    game::StoryController* found = nullptr;
    std::function<void(eng::Object*)> look = [&](eng::Object* o) {
      for (auto& c : o->components())
        if (c->classInfo() && c->classInfo()->Answers("StoryController"))
          found = static_cast<game::StoryController*>(c.get());
      for (auto& k : o->children()) look(k.get());
    };
    look(&world().sceneRoot());
    if (!found) Fail("no story controller in the scene");
    return found;
  }

  bool InputOpen(game::StoryController& story) {
    if (!story.bLoadEnd || story.bLog || !story.Btn_Screen) return false;
    return eng::HitTest(world(), kDialogueBox).button == story.Btn_Screen;
  }

  // Reads the section line by line until it hands over; the next screen's arrival checks where to.
  // Each tap must bring the next line, and its words must be on screen when input opens for it.
  void ReadStory() {
    const std::string scene(screen_->scene);
    game::StoryController* story = FindStory();
    const int first = story->iStartIndex, last = story->iEndIndex;
    int expected = first, locked = 0, taps = 0;
    bool reviewed = false;
    auto at = [&](int line) {
      return " at line " + std::to_string(line) + " (lines " + std::to_string(first) + "–" + std::to_string(last) + ")";
    };
    while (world().activeSceneName() == scene && !story->leaving()) {
      if (state().GetShowReview()) {
        // The review prompt opens over the last line, once: the player reads it and closes it.
        Script("wait 0.4\npress ReviewController.OnClickClose\nwait-until Singleton.bShowReview false 2\n",
               "closing the review prompt");
        reviewed = true;
        locked = 0;
        continue;
      }
      if (InputOpen(*story)) {
        int line = story->iCurrentIndex;
        // Once the review prompt has taken the tap after the last line, one more tap goes on.
        if (line != expected && !(reviewed && line == last + 1))
          Fail("input opened" + at(line) + ", expected line " + std::to_string(expected));
        const auto& lines = story->SD_Data.Llist;
        if (line <= last && (line < 0 || static_cast<std::size_t>(line) >= lines.size() || !story->Txt_Talk ||
                             story->Txt_Talk->text != lines[static_cast<std::size_t>(line)].sTalk))
          Fail("the words of the line are not on screen" + at(line));
        app_.input().Pointer({eng::PointerEvent::Type::Down, kDialogueBox});
        app_.input().Pointer({eng::PointerEvent::Type::Up, kDialogueBox});
        Frame();
        ++taps;
        expected = line + 1;
        locked = 0;
        continue;
      }
      if (++locked > kLockLimitFrames) Fail("input stayed locked for 10 s" + at(story->iCurrentIndex));
      Frame();
    }
    if (expected <= last) Fail("the section handed over before its last line" + at(expected - 1));
    if (screen_->stage == 92 && !reviewed) Fail("the review prompt did not open at the end of chapter 9");
    detail_ = "  " + std::to_string(taps) + " taps, lines " + std::to_string(first) + "–" + std::to_string(last);
  }

  // The runs that test another mode's battles skip the stories by the skip button, as a player may.
  void SkipStory() {
    game::StoryController* story = FindStory();
    std::string cls = story->classInfo()->name;
    Script("wait 0.5\npress " + cls + ".OnClickSkip\n", "skipping the story");
  }

  void WinBattle() {
    if (state().GetMode() != ModeIndex()) Fail("the battle is set up in mode " + std::to_string(state().GetMode()));
    Script("include " + options_.battlePlayer + "\n", "the battle player");
    Expect("GameController.iEHP", "0", "the battle is won");
    if (std::stoi(Value("GameController.iHP")) <= 0) Fail("the princess was knocked out");
    detail_ = "  health left " + Value("GameController.iHP") + " of " + Value("GameController.iHPMAX");
    Script(
        "wait-until GameController.GO_BtnNext.shown true 5\nexpect music Music/Clear\n"
        "press GameController.OnClickNext\n",
        "going on after the victory");
  }

  void LeaveEnding() {
    // The closing picture plays before a touch is taken; then the touch goes back to the menu.
    Script("wait-until EndController.bTouch true 10\nclick Canvas/Touch\n", "leaving the ending");
  }

  eng::App& app_;
  eng::ScriptRunner runner_;
  Options options_;
  const Screen* screen_ = nullptr;
  long frames_ = 0;
  std::string detail_;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--skip-stories") {
      o.skipStories = true;
    } else if (!((a == "--assets" && next(o.assets)) || (a == "--battle-player" && next(o.battlePlayer)) ||
                 (a == "--data-dir" && next(o.dataDir)) || (a == "--lang" && next(o.language)) ||
                 (a == "--mode" && next(o.mode)))) {
      return false;
    }
  }
  return !o.assets.empty() && !o.battlePlayer.empty() && !o.dataDir.empty() &&
         (o.mode == "easy" || o.mode == "normal" || o.mode == "hard");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: valdorra_playthrough --assets DIR --battle-player FILE --data-dir DIR --lang LANGUAGE "
                 "[--mode easy|normal|hard] [--skip-stories]\n");
    return 2;
  }
  // A new player: nothing stored.
  std::error_code ec;
  fs::remove_all(o.dataDir, ec);
  fs::create_directories(o.dataDir, ec);

  eng::AppOptions ao;
  ao.headless = true;
  ao.assetDir = o.assets;
  ao.language = o.language;
  ao.dataDir = o.dataDir;
  eng::App app(ao, game::Hooks());
  if (!app.Init()) return 1;
  Player player(app, o);
  auto start = std::chrono::steady_clock::now();
  int code = 0;
  try {
    player.Play();
  } catch (const Fault& f) {
    std::fprintf(stderr, "play-through: %s\n", f.what());
    code = 1;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s, %s%s: %.0f s of game time in %.1f s\n", o.language.c_str(), o.mode.c_str(),
              o.skipStories ? ", stories skipped" : "", player.frames() * kFrame, wall);
  return code;
}

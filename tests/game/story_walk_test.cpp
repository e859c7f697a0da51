// The story walker: reads every section of story_walks.h in the three languages as a player would,
// tapping the screen whenever input opens, and fails with the section and the line position when
//   - input stays locked for more than 10 seconds of game time,
//   - a line its stage code's tables stage is passed without its effect (the object named not shown
//     or not hidden, not at its place, not wearing its sprite, a sound not played),
//   - the section's last line does not hand over to the right scene with the right stage code (after
//     the review prompt, where a row says it comes first).
// Taps go through the player's input path (a touch down and up, the hit test, the button) at changing
// places: on the portraits, the dialogue box and the bare stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "anim/animator.h"
#include "built_game.h"
#include "game.h"
#include "scene/graphic.h"
#include "state/singleton.h"
#include "story/story_controller.h"
#include "story_walks.h"
#include "ui/event_system.h"

namespace {

namespace fs = std::filesystem;
using game::StoryController;
using game::staging::Act;
using game::staging::LineRow;
using game::staging::Op;

constexpr float kFrame = 1.0f / 60;
constexpr int kLockLimitFrames = 600;  // 10 s of game time

// What a line's staging leaves behind once input opens again.
struct Expected {
  enum class Shown { Unknown, Shown, Hidden, Faded };
  std::map<std::string, Shown, std::less<>> shown;
  std::map<std::string, float, std::less<>> x, y;
  std::map<std::string, std::string, std::less<>> sprite;
  std::map<std::string, int, std::less<>> index;
  std::vector<std::string> white;
  std::vector<std::string> sounds;
  bool locks = false;
};

// Where the taps land, in turn: the middle portrait, both portrait spots, the dialogue box, the bare
// stage in the upper left.
const eng::Vec2 kTapPoints[] = {{0, 140}, {-230, 140}, {230, 140}, {0, -480}, {-250, 450}};

class Walker {
 public:
  Walker(const walk::StoryWalk& w, std::string language) : walk_(w), language_(std::move(language)) {}

  ~Walker() { gt::EndBuiltGame(app_, dir_); }

  // Empty when the walk went through, else what went wrong and where.
  std::string Run() {
    eng::AppOptions o;
    o.language = language_;
    app_ = gt::StartBuiltGame(o, dir_);
    if (!app_) return "the game did not start";
    game::Singleton* s = game::Singleton::instance;
    if (!s) return "no game state";
    s->StopMusic();
    s->SetStage(walk_.stage);
    s->SetMaxChapter(walk_.maxBefore);
    s->SetEnd(-1);
    // The review prompt after chapter 9 has scripts of its own; the walker reads on past it, as a
    // player does who has seen it once, except on the rows that ask for the first pass.
    s->SetReview(!walk_.review);
    world().LoadScene(std::string(walk_.scene));
    Frame();
    if (world().activeSceneName() != walk_.scene) return "the scene " + std::string(walk_.scene) + " did not load";
    story_ = FindStory();
    if (!story_) return "no story controller in " + std::string(walk_.scene);
    // An after-battle section locks input from its set-up on.
    lockedAfterTap_ = !story_->bLoadEnd;
    tag_ = "?";
    for (const auto& sec : story_->tables().sections)
      if (sec.stage == walk_.stage) tag_ = std::string(sec.tag);
    return ReadSection();
  }

 private:
  eng::World& world() { return app_->world(); }
  void Frame() { app_->RunFrame(kFrame); }

  StoryController* FindStory() {
    StoryController* found = nullptr;
    std::function<void(eng::Object*)> look = [&](eng::Object* o) {
      for (auto& c : o->components())
        if (c->classInfo() && c->classInfo()->Answers("StoryController"))
          found = static_cast<StoryController*>(c.get());
      for (auto& k : o->children()) look(k.get());
    };
    look(&world().sceneRoot());
    return found;
  }

  std::string Where(int line) const {
    std::ostringstream out;
    out << "section " << tag_ << " (stage " << walk_.stage << ", " << language_ << "), line " << line << ": ";
    return out.str();
  }

  bool InputOpen() {
    if (!story_->bLoadEnd || story_->bLog || !story_->Btn_Screen) return false;
    return eng::HitTest(world(), kTapPoints[taps_ % std::size(kTapPoints)]).button == story_->Btn_Screen;
  }

  // Runs frames until input opens; false after 10 s of game time.
  bool WaitOpen() {
    for (int i = 0; i <= kLockLimitFrames; ++i) {
      if (InputOpen()) return true;
      Frame();
    }
    return false;
  }

  void Tap() {
    eng::Vec2 p = kTapPoints[taps_++ % std::size(kTapPoints)];
    app_->input().Pointer({eng::PointerEvent::Type::Down, p});
    app_->input().Pointer({eng::PointerEvent::Type::Up, p});
    Frame();
  }

  // The story handlers the object's scene animation calls when it ends (CallbackEnd, CallbackMoveEnd).
  static std::vector<std::string> HandlersAtEnd(eng::Object* o) {
    std::vector<std::string> out;
    auto* a = o ? o->Get<eng::Animator>() : nullptr;
    if (!a || a->clips.empty()) return out;
    for (const eng::AnimationEvent& ev : a->clips.front().events) {
      std::string name = ev.call.Name();
      std::size_t dot = name.rfind('.');
      out.push_back(dot == std::string::npos ? name : name.substr(dot + 1));
    }
    return out;
  }

  // What the tables say a line leaves behind: its staging rows, then the rows of every handler its
  // chain reaches, in the order the chain reaches them. A handler's rows count only when something at
  // the line ends in it (a tween, a fade, a scene animation's last event), as in the game.
  Expected ExpectedAt(int line, const std::vector<Op>* opening) {
    const game::StoryTables& t = story_->tables();
    Expected e;
    std::vector<std::string> reached;  // handlers, in the order they are first reached
    auto reach = [&](std::string_view handler) {
      if (std::find(reached.begin(), reached.end(), handler) == reached.end()) reached.emplace_back(handler);
    };
    // Applies steps; false when a Stop step ended them.
    std::function<bool(const std::vector<Op>&)> apply = [&](const std::vector<Op>& ops) {
      for (const Op& op : ops) {
        std::string target(op.target);
        switch (op.act) {
          case Act::Lock:
            e.locks = true;
            break;
          case Act::Play:
            e.shown[target] = Expected::Shown::Shown;
            for (const std::string& h : HandlersAtEnd(story_->ObjectNamed(target))) reach(h);
            break;
          case Act::Show:
            e.shown[target] = Expected::Shown::Shown;
            break;
          case Act::FadeIn:
            e.shown[target] = Expected::Shown::Shown;
            reach("CallbackEnd");
            break;
          case Act::Hide:
            e.shown[target] = Expected::Shown::Hidden;
            break;
          case Act::FadeOut:
            e.shown[target] = Expected::Shown::Faded;
            reach(op.name);
            break;
          case Act::Place:
            e.x[target] = op.x;
            e.y[target] = op.y;
            break;
          case Act::MoveX:
            e.x[target] = op.x;
            if (op.callback) reach("CallbackMoveEnd");
            break;
          case Act::Split:
            e.x["GO_Eva"] = -230;
            e.x[target] = 230;
            reach("CallbackMoveEnd");
            break;
          case Act::Shake:
            reach("CallbackMoveEnd");
            break;
          case Act::Sprite: {
            std::string path(op.name);
            if (path.empty()) {
              char buf[32];
              std::snprintf(buf, sizeof buf, "Img_Character/%02d", op.number);
              path = buf;
            }
            e.sprite[target] = path;
            break;
          }
          case Act::White:
            // The opening's lit portrait is then lit or dimmed by its first line's speaker.
            if (!opening) e.white.push_back(target);
            break;
          case Act::DrawPosition:
            e.index[target] = op.number;
            break;
          case Act::Sound:
            e.sounds.emplace_back(op.name);
            break;
          case Act::Move:
            reach("MoveCharacter");
            break;
          case Act::Call:
            reach(op.name);
            break;
          case Act::StartSequence:
            // A sequence that waits for an animation leaves behind what its steps do.
            for (const game::staging::AnimationWait& w : t.animationWaits)
              if (w.sequence == op.name) apply(w.then);
            break;
          case Act::Stop:
            return false;
          default:
            break;
        }
      }
      return true;
    };
    // Runs the rows of a table holding the line; false when one stopped the handler.
    auto rows = [&](const std::vector<LineRow>& table) {
      for (const LineRow& r : table)
        if (std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end() && !apply(r.ops)) return false;
      return true;
    };
    if (opening) {
      apply(*opening);
    } else {
      for (const auto& table : t.staging)
        if (table.stage == walk_.stage) rows(table.rows);
    }
    for (std::size_t i = 0; i < reached.size(); ++i) {
      std::string handler = reached[i];
      if (handler == "CallbackEnd") {
        if (rows(t.callbackEnd)) reach("MoveCharacter");
      } else if (handler == "MoveCharacter") {
        rows(t.moveCharacter);
      } else if (handler == "CallbackMoveEnd") {
        rows(t.callbackMoveEnd);
      } else if (handler == "CallbackLoadException") {
        rows(t.callbackLoadException);
      }
    }
    return e;
  }

  std::string CheckEffects(int line, const Expected& e, const std::vector<std::string>& sounds) {
    std::string faults;
    auto object = [&](const std::string& field) { return story_->ObjectNamed(field); };
    for (const auto& [field, want] : e.shown) {
      eng::Object* o = object(field);
      if (!o) {
        faults += field + " is not bound in the scene; ";
        continue;
      }
      bool shown = o->activeInHierarchy();
      eng::Graphic* g = eng::FirstGraphic(*o);
      float alpha = g && g->colorTarget() ? g->colorTarget()->a : 1;
      if (want == Expected::Shown::Shown && !shown) faults += field + " is not shown; ";
      if (want == Expected::Shown::Hidden && o->activeSelf()) faults += field + " is still shown; ";
      if (want == Expected::Shown::Faded && o->activeSelf() && alpha > 0.01f)
        faults += field + " has not faded out (alpha " + std::to_string(alpha) + "); ";
    }
    for (const auto& [field, want] : e.x) {
      eng::Object* o = object(field);
      if (o && std::abs(o->localPosition().x - want) > 0.5f)
        faults +=
            field + " stands at x " + std::to_string(o->localPosition().x) + ", not " + std::to_string(want) + "; ";
    }
    for (const auto& [field, want] : e.y) {
      eng::Object* o = object(field);
      if (o && std::abs(o->localPosition().y - want) > 0.5f)
        faults +=
            field + " stands at y " + std::to_string(o->localPosition().y) + ", not " + std::to_string(want) + "; ";
    }
    for (const auto& [field, want] : e.sprite) {
      eng::Image* img = story_->ImageNamed(field);
      std::string got = img && img->sprite ? img->sprite->Name() : "null";
      if (got != want) faults += field + " shows " + got + ", not " + want + "; ";
    }
    for (const auto& [field, want] : e.index) {
      eng::Object* o = object(field);
      if (o && o->GetSiblingIndex() != want)
        faults += field + " is drawn at position " + std::to_string(o->GetSiblingIndex()) + ", not " +
                  std::to_string(want) + "; ";
    }
    for (const std::string& field : e.white) {
      eng::Image* img = story_->ImageNamed(field);
      // Lit is white; the alpha belongs to the portrait's entrance, which may still be playing.
      if (img && (img->color.r != 1 || img->color.g != 1 || img->color.b != 1)) faults += field + " is not lit; ";
    }
    for (const std::string& s : e.sounds)
      if (std::find(sounds.begin(), sounds.end(), s) == sounds.end()) faults += s + " was not played; ";
    return faults.empty() ? "" : Where(line) + faults;
  }

  std::string CheckLine(int line) {
    const auto& lines = story_->SD_Data.Llist;
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return Where(line) + "no such line in the script";
    const game::Contents& c = lines[static_cast<std::size_t>(line)];
    if (!story_->Txt_Talk || story_->Txt_Talk->text != c.sTalk) return Where(line) + "the line is not on screen";
    bool narration = c.sTalker == "설명";
    if (story_->GO_Talker->activeSelf() == narration) return Where(line) + "the name plate is wrong for this talker";
    if (!narration && story_->Txt_Talker->text != c.sTalker) return Where(line) + "the name plate shows someone else";
    eng::Object* content = story_->GO_Content;
    int entries = content ? static_cast<int>(content->children().size()) : 0;
    if (entries != shownLines_)
      return Where(line) + "the log holds " + std::to_string(entries) + " lines, not " + std::to_string(shownLines_);
    // The newest entry is the line on screen, with the talker's name (narration keeps it empty).
    std::vector<eng::Text*> labels;
    std::function<void(eng::Object*)> collect = [&](eng::Object* o) {
      for (eng::Text* t : o->GetAll<eng::Text>()) labels.push_back(t);
      for (auto& k : o->children()) collect(k.get());
    };
    collect(content->children().back().get());
    if (labels.size() < 2 || labels[1]->text != c.sTalk || labels[0]->text != (narration ? "" : c.sTalker))
      return Where(line) + "the log's newest entry is not this line";
    bool last = line == story_->iEndIndex;
    if (line != story_->iStartIndex) {
      if (last && (!story_->GO_End->activeSelf() || story_->GO_Next->activeSelf()))
        return Where(line) + "the last line does not show the end indicator alone";
      if (!last && !story_->GO_Next->activeSelf()) return Where(line) + "the next indicator is missing";
    }
    return "";
  }

  std::string ReadSection() {
    std::vector<std::string> sounds;
    int line = story_->iCurrentIndex;
    if (line != story_->iStartIndex) return Where(line) + "the section does not start at its first line";
    const std::vector<Op>* opening = nullptr;
    for (const auto& p : story_->tables().props)
      if (std::find(p.stages.begin(), p.stages.end(), walk_.stage) != p.stages.end() && !p.opening.empty())
        opening = &p.opening;
    bool first = true;
    while (true) {
      if (!WaitOpen()) return Where(story_->iCurrentIndex) + "input stayed locked for 10 seconds";
      for (auto& s : app_->audio().TakeEffects()) sounds.push_back(s);
      line = story_->iCurrentIndex;
      ++shownLines_;
      if (std::string f = CheckLine(line); !f.empty()) return f;
      if (!first || opening) {
        Expected e = ExpectedAt(line, first ? opening : nullptr);
        if (std::string f = CheckEffects(line, e, sounds); !f.empty()) return f;
        if (e.locks && !lockedAfterTap_) return Where(line) + "the line's staging locks, but input stayed open";
      }
      sounds.clear();
      bool last = line == story_->iEndIndex;
      Tap();
      if (last) return CheckHandOver(line);
      if (world().activeSceneName() != walk_.scene) return Where(line) + "the scene was left before the last line";
      lockedAfterTap_ = !story_->bLoadEnd;
      first = false;
      if (story_->iCurrentIndex != line + 1) return Where(line) + "a tap did not move on by one line";
    }
  }

  // The review prompt the tap past the last line opened: the story stays, paused behind it, until
  // the player closes it; then one more tap goes on.
  std::string CloseReview(int line) {
    const game::Singleton* s = game::Singleton::instance;
    eng::Object* review = story_->ObjectNamed("GO_Review");
    if (world().activeSceneName() != walk_.scene) return Where(line) + "the last line left before the review prompt";
    if (!review || !review->activeInHierarchy() || !s->GetShowReview())
      return Where(line) + "the review prompt did not open";
    if (!s->GetReview() || world().timeScale() != 0)
      return Where(line) + "the review prompt is not stored or not paused";
    eng::Button* close = nullptr;
    std::function<void(eng::Object*)> look = [&](eng::Object* o) {
      if (auto* b = o->Get<eng::Button>())
        for (const auto& call : b->onClick)
          if (call.Name() == "ReviewController.OnClickClose") close = b;
      for (auto& k : o->children()) look(k.get());
    };
    look(review);
    if (!close) return Where(line) + "the review prompt has no close button";
    // Its opening animation plays in real time while the story stands still.
    for (int i = 0; i < 30; ++i) Frame();
    eng::Rect r = eng::WorldRect(*close->object());
    if (eng::HitTest(world(), {r.cx, r.cy}).button != close) return Where(line) + "the close button cannot be tapped";
    app_->input().Pointer({eng::PointerEvent::Type::Down, {r.cx, r.cy}});
    app_->input().Pointer({eng::PointerEvent::Type::Up, {r.cx, r.cy}});
    Frame();
    for (int i = 0; i <= kLockLimitFrames && s->GetShowReview(); ++i) Frame();
    if (s->GetShowReview() || world().timeScale() != 1) return Where(line) + "the review prompt did not close";
    if (world().activeSceneName() != walk_.scene) return Where(line) + "closing the review prompt left the scene";
    if (!WaitOpen()) return Where(line) + "input stayed locked after the review prompt";
    Tap();
    return "";
  }

  std::string CheckHandOver(int line) {
    if (walk_.review)
      if (std::string f = CloseReview(line); !f.empty()) return f;
    bool battle = walk_.next.find(".Act") != std::string_view::npos;
    // A battle loads in the background: the story stays for a frame with its loading picture up.
    if (battle && (world().activeSceneName() != walk_.scene || !story_->GO_Loading->activeSelf()))
      return Where(line) + "the loading picture did not come up for the battle";
    for (int i = 0; i <= kLockLimitFrames && world().activeSceneName() == walk_.scene; ++i) Frame();
    const game::Singleton* s = game::Singleton::instance;
    std::string got = world().activeSceneName();
    if (got != walk_.next) return Where(line) + "the last line led to " + got + ", not " + std::string(walk_.next);
    if (s->GetStage() != walk_.nextStage)
      return Where(line) + "the stage code is " + std::to_string(s->GetStage()) + ", not " +
             std::to_string(walk_.nextStage);
    if (walk_.ending >= 0 && s->GetEnd() != walk_.ending)
      return Where(line) + "the ending selector is " + std::to_string(s->GetEnd());
    if (s->GetMaxChapter() != walk_.maxAfter)
      return Where(line) + "the furthest chapter is " + std::to_string(s->GetMaxChapter());
    if (world().timeScale() != 1) return Where(line) + "the next scene starts paused";
    return "";
  }

  walk::StoryWalk walk_;
  std::string language_;
  fs::path dir_ = gt::DataDir("valdorra-walk-" + std::to_string(walk_.stage) + "-" + language_);
  std::unique_ptr<eng::App> app_;
  StoryController* story_ = nullptr;
  std::string tag_;
  int taps_ = 0;
  int shownLines_ = 0;
  bool lockedAfterTap_ = false;
};

struct WalkCase {
  walk::StoryWalk walk;
  const char* language;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << "stage " << c.walk.stage << " in " << c.language; }

std::vector<WalkCase> Cases() {
  std::vector<WalkCase> out;
  for (const walk::StoryWalk& w : walk::kStoryWalks)
    for (const char* lang : {"Korean", "Japanese", "English"}) out.push_back({w, lang});
  return out;
}

class StoryWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StoryWalkTest, EverySectionReadsToItsHandOver) {
  Walker w(GetParam().walk, GetParam().language);
  std::string fault = w.Run();
  EXPECT_EQ(fault, "");
}

INSTANTIATE_TEST_SUITE_P(Sections, StoryWalkTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WalkCase>& param) {
                           return "Stage" + std::to_string(param.param.walk.stage) + "_" + param.param.language;
                         });

}  // namespace

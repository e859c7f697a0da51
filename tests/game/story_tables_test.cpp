// The story tables against the scenes that play them: every object, image, handler, sequence and sound
// a table names exists in the scene of its stage code, every locking row starts something that ends
// in a handler, and every object a row plays ends its scene animation in one of the handlers that lift
// the lock (while an object faded in by the code has no such animation, which would call back twice).
// A new Part adds its scenes to kScenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "anim/animator.h"
#include "built_game.h"
#include "game.h"
#include "state/singleton.h"
#include "story/story_controller.h"

namespace {

namespace fs = std::filesystem;
using game::StoryController;
using game::staging::Act;
using game::staging::LineRow;
using game::staging::Op;

struct SceneStages {
  const char* scene;
  std::vector<int> stages;
};

const SceneStages kScenes[] = {
    {"00.Prologue", {0}},
    {"01.Ch1", {11, 12}},
    {"02.Ch2", {21, 22}},
    {"03.Ch3", {31, 32}},
    {"04.Ch4", {41, 42}},
    {"05.Ch5", {51, 52}},
    {"06.Ch6", {61, 62}},
    // Part 2.
    {"07.Ch7", {71, 72}},
    {"08.Ch8", {81, 82}},
    {"09.Ch9", {91, 92}},
    {"10.Ch10", {100}},
    {"11.Ch11", {111, 112}},
    {"12.Ch12", {120}},
    // Part 3.
    {"13.Ch13", {131, 132}},
    {"14.Ch14", {141, 142}},
    {"15.Ch15", {150}},
    {"16.Ch16", {160}},
    {"17.Epilogue", {170}},
};

bool Holds(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Whether the object's scene animation ends in a handler that lifts the lock.
bool CallsBack(eng::Object* o) {
  auto* a = o ? o->Get<eng::Animator>() : nullptr;
  if (!a || a->clips.empty() || a->clips.front().loop) return false;
  for (const auto& ev : a->clips.front().events) {
    std::string name = ev.call.Name();
    if (name.ends_with(".CallbackEnd") || name.ends_with(".CallbackMoveEnd")) return true;
  }
  return false;
}

class StoryTablesTest : public ::testing::TestWithParam<SceneStages> {
 protected:
  void SetUp() override {
    eng::AppOptions o;
    o.language = "English";
    app = gt::StartBuiltGame(o, dir);
    ASSERT_NE(app, nullptr);
  }
  void TearDown() override { gt::EndBuiltGame(app, dir); }
  StoryController* Load(int stage) {
    game::Singleton::instance->SetStage(stage);
    app->world().LoadScene(GetParam().scene);
    app->RunFrame(1.0f / 60);
    StoryController* found = nullptr;
    std::function<void(eng::Object*)> look = [&](eng::Object* o) {
      for (auto& c : o->components())
        if (c->classInfo() && c->classInfo()->Answers("StoryController"))
          found = static_cast<StoryController*>(c.get());
      for (auto& k : o->children()) look(k.get());
    };
    look(&app->world().sceneRoot());
    return found;
  }
  fs::path dir = gt::DataDir("valdorra-tables");
  std::unique_ptr<eng::App> app;
};

TEST_P(StoryTablesTest, EveryNameResolvesAndEveryLockEndsInAHandler) {
  for (int stage : GetParam().stages) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    StoryController* s = Load(stage);
    ASSERT_NE(s, nullptr);
    const game::StoryTables& t = s->tables();
    ASSERT_TRUE(s->KnowsStage(stage));
    const int first = s->iStartIndex, last = s->iEndIndex;
    ASSERT_LT(first, last) << "the section was found";
    std::set<std::string> faded;

    auto checkOps = [&](const std::vector<Op>& ops, const std::string& where) {
      for (const Op& op : ops) {
        std::string target(op.target);
        switch (op.act) {
          case Act::Play:
          case Act::Show:
          case Act::Hide:
          case Act::FadeIn:
          case Act::FadeOut:
          case Act::ToFront:
          case Act::DrawPosition:
          case Act::Place:
          case Act::MoveX:
          case Act::Split:
            EXPECT_NE(s->ObjectNamed(target), nullptr) << where << ": no object " << target;
            break;
          case Act::Sprite:
          case Act::White:
          case Act::Shake:
            EXPECT_NE(s->ImageNamed(target), nullptr) << where << ": no image " << target;
            break;
          default:
            break;
        }
        if (op.act == Act::Play) {
          EXPECT_TRUE(CallsBack(s->ObjectNamed(target)))
              << where << ": " << target << "'s animation does not end in CallbackEnd or CallbackMoveEnd";
        }
        if (op.act == Act::Sprite) {
          std::string path(op.name);
          if (path.empty()) path = (op.number < 10 ? "Img_Character/0" : "Img_Character/") + std::to_string(op.number);
          EXPECT_NE(app->resources().LoadSprite(path), nullptr) << where << ": no picture " << path;
        }
        if (op.act == Act::FadeIn) faded.insert(target);
        if (op.act == Act::FadeOut || op.act == Act::Call) {
          EXPECT_NE(s->classInfo()->FindHandler(op.name), nullptr) << where << ": no handler " << op.name;
        }
        if (op.act == Act::StartSequence) {
          EXPECT_NE(s->classInfo()->FindSequence(op.name), nullptr) << where << ": no sequence " << op.name;
        }
        if (op.act == Act::Sound) {
          EXPECT_NE(s->SC_Sounds->classInfo()->FindHandler(op.name), nullptr) << where << ": no sound " << op.name;
        }
      }
    };
    // A locking row must start something that calls back.
    auto startsAChain = [&](const std::vector<Op>& ops) {
      for (const Op& op : ops)
        if (op.act == Act::Play || op.act == Act::FadeIn || op.act == Act::FadeOut || op.act == Act::Split ||
            op.act == Act::Shake || op.act == Act::StartSequence || (op.act == Act::MoveX && op.callback))
          return true;
      // MoveCharacter either moves or lifts the lock itself.
      for (const Op& op : ops)
        if (op.act == Act::Move) return true;
      return false;
    };

    for (const auto& p : t.props)
      if (Holds(p.stages, stage)) {
        for (std::string_view f : p.hidden) EXPECT_NE(s->ObjectNamed(f), nullptr) << "set-up hides no object " << f;
        checkOps(p.opening, "the opening");
        bool locks = std::any_of(p.opening.begin(), p.opening.end(), [](const Op& op) { return op.act == Act::Lock; });
        if (locks) {
          EXPECT_TRUE(startsAChain(p.opening)) << "the opening locks and starts nothing";
        }
      }
    for (const auto& table : t.staging) {
      if (table.stage != stage) continue;
      for (const LineRow& row : table.rows) {
        // (A section's first line is shown by the set-up or the cover, so its staging never runs; ch1_2
        // begins on such a line, as the script's notes explain.)
        for (int line : row.lines) {
          EXPECT_GE(line, first) << "a staged line outside the section";
          EXPECT_LE(line, last) << "a staged line outside the section";
        }
        std::string where = "staging at line " + std::to_string(row.lines.front());
        checkOps(row.ops, where);
        bool locks = std::any_of(row.ops.begin(), row.ops.end(), [](const Op& op) { return op.act == Act::Lock; });
        if (locks) {
          EXPECT_TRUE(startsAChain(row.ops)) << where << " locks and starts nothing";
        }
      }
    }
    // An animation wait a row of the stage code starts waits on an animator the scene binds; its steps
    // name what the scene has.
    std::set<std::string> started;
    for (const auto& table : t.staging)
      if (table.stage == stage)
        for (const LineRow& row : table.rows)
          for (const Op& op : row.ops)
            if (op.act == Act::StartSequence) started.emplace(op.name);
    for (const auto& w : t.animationWaits) {
      if (!started.contains(std::string(w.sequence))) continue;
      eng::Object* o = s->ObjectNamed(w.animator);
      EXPECT_TRUE(o && o->Get<eng::Animator>()) << "the wait " << w.sequence << " has no animator " << w.animator;
      checkOps(w.then, "the steps after " + std::string(w.sequence));
    }
    for (const auto* handler : {&t.moveCharacter, &t.callbackEnd, &t.callbackMoveEnd, &t.callbackLoadException})
      for (const LineRow& row : *handler)
        for (int line : row.lines)
          if (line >= first && line <= last) checkOps(row.ops, "handler row at line " + std::to_string(line));
    for (const auto& table : t.speakers) {
      if (!Holds(table.stages, stage)) continue;
      for (const auto& rule : table.rules)
        for (int line = first; line <= last; ++line) {
          for (const auto* picks : {&rule.white, &rule.grey})
            for (const auto& p : *picks) {
              EXPECT_NE(s->ImageNamed(p.At(line)), nullptr) << "the speaker test names no image " << p.At(line);
            }
          if (!rule.front.empty()) {
            EXPECT_NE(s->ObjectNamed(rule.front.At(line)), nullptr)
                << "the speaker test names no portrait " << rule.front.At(line);
          }
        }
    }
    for (const std::string& f : faded) {
      EXPECT_FALSE(CallsBack(s->ObjectNamed(f))) << f << " is faded in by the code and would call back twice";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StoryTablesTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneStages>& p) {
                           std::string n = p.param.scene;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

}  // namespace

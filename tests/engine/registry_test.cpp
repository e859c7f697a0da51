// Registration: members registered under their own names, reference fields emptied by the engine
// right after OnDestroy, sequences started and stopped by their members, and the faults of a sequence
// nothing has, which must stop a debug build rather than pass as a silent no-op.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"

using eng::Object;
using eng::Vec3;

namespace {

using Log = std::vector<std::string>;

// A sequence declared on a base class and registered by the class that uses it.
class Actor : public eng::Component {
 public:
  // Held through a shared pointer, so a test can keep its own copy of the log that does not depend
  // on the component's lifetime.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  eng::Sequence Blink() {
    log->push_back("blink");
    co_await eng::EndOfFrame{};
  }
};

class Stage : public Actor {
 public:
  // The order of these lines matters to the tests, which compare the registered names as ordered
  // lists. Unregistered is left out on purpose: the death tests need a member that is a real
  // sequence but is not known to the registry.
  static void Describe(eng::ClassBuilder<Stage>& c) {
    VD_FIELD(c, GO_Actor);
    VD_FIELD(c, Txt_Name);
    VD_FIELD(c, GO_Spots);
    VD_FIELD(c, Txt_Lines);
    VD_FIELD(c, iCount);
    VD_FIELD(c, sName);
    VD_HANDLER(c, OnCue);
    VD_SEQUENCE(c, Walk);
    VD_SEQUENCE(c, Attack);
    VD_SEQUENCE(c, MoveTo);
    VD_SEQUENCE(c, Blink);
  }

  Object* GO_Actor = nullptr;
  eng::Text* Txt_Name = nullptr;
  std::vector<Object*> GO_Spots;
  std::vector<eng::Text*> Txt_Lines;
  int iCount = 0;
  std::string sName;
  // What OnDestroy still saw.
  std::shared_ptr<bool> actorInOnDestroy = std::make_shared<bool>(false);

  void OnCue() { log->push_back("cue"); }
  // The two entries tell a start from a finish: "walk" is logged before the wait, "walked" only if
  // the sequence is resumed after its second.
  eng::Sequence Walk() {
    log->push_back("walk");
    co_await eng::Seconds{1};
    log->push_back("walked");
  }
  eng::Sequence Attack(int n) {
    log->push_back("attack " + std::to_string(n));
    co_await eng::Seconds{1};
  }
  eng::Sequence MoveTo(Vec3 p) {
    log->push_back("move " + eng::FormatVec3(p));
    co_await eng::Seconds{1};
  }
  eng::Sequence Unregistered() { co_await eng::EndOfFrame{}; }
  // The result goes into a shared flag because the component itself is gone by the time the test
  // looks at it.
  void OnDestroy() override { *actorInOnDestroy = GO_Actor != nullptr; }
};

// Comes after the stage on the same object: its OnDestroy runs after the stage's, and records what
// the stage's fields hold by then.
class Probe : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Probe>&) {}
  Stage* stage = nullptr;
  // The starting values are the opposite of what the test expects (true, 99, a count of 0 against
  // 7), so a probe whose OnDestroy never ran fails the test instead of passing by accident.
  struct Seen {
    bool actor = true, name = true;
    std::size_t spots = 99, lines = 99;
    int count = 0;
    std::string sName;
  };
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  void OnDestroy() override {
    seen->actor = stage->GO_Actor != nullptr;
    seen->name = stage->Txt_Name != nullptr;
    seen->spots = stage->GO_Spots.size();
    seen->lines = stage->Txt_Lines.size();
    seen->count = stage->iCount;
    seen->sName = stage->sName;
  }
};

class RegistryTest : public ::testing::Test {
 protected:
  // The classes are registered while the harness is built, before any object is made. Stage is
  // added before Probe because Probe must see the fields after Stage's own OnDestroy. The raw
  // pointers are taken before ownership moves on, to the root for the actor and to the harness for
  // the root, and they dangle once those objects are destroyed.
  RegistryTest()
      : h([](eng::Registry& r) {
          r.Register<Stage>("Stage");
          r.Register<Probe>("Probe");
        }) {
    auto root = h.New("Stage");
    auto actor = h.New("Actor");
    label = actor->Add<eng::Text>();
    actorObject = actor.get();
    root->AddChild(std::move(actor));
    stage = root->Add<Stage>();
    probe = root->Add<Probe>();
    probe->stage = stage;
    stageObject = h.Adopt(std::move(root));
  }

  vt::Harness h;
  Object* stageObject = nullptr;
  Object* actorObject = nullptr;
  eng::Text* label = nullptr;
  Stage* stage = nullptr;
  Probe* probe = nullptr;
};

TEST_F(RegistryTest, MembersAreRegisteredUnderTheirOwnNames) {
  const eng::ClassInfo* info = h.registry.Find("Stage");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> fields, handlers, sequences;
  for (auto& f : info->fields) fields.push_back(f.name);
  for (auto& x : info->handlers) handlers.push_back(x.name);
  for (auto& s : info->sequences) sequences.push_back(s.name);
  EXPECT_EQ(fields, (std::vector<std::string>{"GO_Actor", "Txt_Name", "GO_Spots", "Txt_Lines", "iCount", "sName"}));
  EXPECT_EQ(handlers, (std::vector<std::string>{"OnCue"}));
  EXPECT_EQ(sequences, (std::vector<std::string>{"Walk", "Attack", "MoveTo", "Blink"}));
  // The argument kind follows from the member's parameter: int for Attack, Vec3 for MoveTo.
  EXPECT_EQ(info->FindSequence("Attack")->arg, eng::ArgKind::Int);
  EXPECT_EQ(info->FindSequence("MoveTo")->arg, eng::ArgKind::Vec3);
}

TEST_F(RegistryTest, ReferenceFieldsAreEmptiedRightAfterOnDestroyAndValuesKept) {
  stage->GO_Actor = actorObject;
  stage->Txt_Name = label;
  // The list also holds the very object being destroyed, so a reference to itself has to be
  // emptied like the others.
  stage->GO_Spots = {actorObject, stageObject};
  stage->Txt_Lines = {label};
  stage->iCount = 7;
  stage->sName = "Eva";
  // Both shared pointers are copied before the destruction, since stage and probe must not be
  // touched after it.
  auto actorInOnDestroy = stage->actorInOnDestroy;
  auto seen = probe->seen;

  h.world->Destroy(stageObject);
  // Both OnDestroy calls must have run by the end of this frame, as the expectations below read
  // what they recorded.
  h.Frame();
  EXPECT_TRUE(*actorInOnDestroy) << "OnDestroy still has its references";
  EXPECT_FALSE(seen->actor);
  EXPECT_FALSE(seen->name);
  EXPECT_EQ(seen->spots, 0u);
  EXPECT_EQ(seen->lines, 0u);
  EXPECT_EQ(seen->count, 7) << "values are not references";
  EXPECT_EQ(seen->sName, "Eva");
}

TEST_F(RegistryTest, ASequenceIsStartedAndStoppedByItsMember) {
  auto log = stage->log;
  stage->StartSequence(&Stage::Walk);
  stage->StartSequence(&Stage::Attack, 3);
  stage->StartSequence(&Stage::MoveTo, Vec3{1, 2, 0});
  stage->StartSequence(&Actor::Blink);  // declared on the base class, registered by Stage
  // No frame has run yet, so these entries show that StartSequence runs a sequence up to its first
  // co_await before it returns, in the order of the calls.
  EXPECT_EQ(*log, (Log{"walk", "attack 3", "move 1,2,0", "blink"}));
  auto& running = h.world->sequences();
  EXPECT_TRUE(running.IsRunning(stage, "Walk"));
  EXPECT_TRUE(running.IsRunning(stage, "Attack"));
  EXPECT_TRUE(running.IsRunning(stage, "Blink"));

  stage->StopSequence(&Stage::Walk);
  stage->StopSequence(&Stage::Attack);
  // The run has to outlast Walk's one-second wait, or the absence of "walked" would prove nothing.
  // At 60 frames a second, 70 frames are about 1.17 seconds.
  h.Frames(70);
  EXPECT_FALSE(running.IsRunning(stage, "Walk"));
  EXPECT_EQ(std::count(log->begin(), log->end(), "walked"), 0) << "a stopped sequence does not go on";
}

using RegistryDeathTest = RegistryTest;

// The alias reuses the fixture under a suite name ending in DeathTest, which GoogleTest runs ahead
// of the other suites.
TEST_F(RegistryDeathTest, StartingASequenceNothingRegisteredStopsADebugBuild) {
  // In this style the child process starts the test binary afresh and runs this test up to the
  // death statement, so the fixture is built again there and no threads are inherited from the
  // parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The member's call names the calling line; a name names itself.
  EXPECT_DEATH(stage->StartSequence(&Stage::Unregistered),
               "registry_test.cpp:[0-9]+: StartSequence on Stage.*not a sequence registered");
  EXPECT_DEATH(stage->StopSequence(&Stage::Unregistered), "registry_test.cpp:[0-9]+: StopSequence on Stage");
  // The pattern is a regular expression matched against the child's stderr, so the literal
  // parentheses are escaped. Stage appears twice because the class and the object share that name.
  EXPECT_DEATH(stage->StartSequence("Wlak"), "StartSequence\\(\"Wlak\"\\) on Stage \\(Stage\\): no sequence");
  EXPECT_DEATH(stage->StartSequence("Atack", 2), "no sequence of that name");
  EXPECT_DEATH(stage->StopSequence("Wlak"), "StopSequence\\(\"Wlak\"\\)");
}

TEST_F(RegistryTest, APictureTheCodeLoadsIsReportedWithWhoAskedForIt) {
  ::testing::internal::CaptureStderr();
  const eng::Sprite* s = stage->LoadSprite("Img_Story/Nobody");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(s, nullptr);
#ifndef NDEBUG
  // The message is only checked in builds without NDEBUG, while the null result above is required
  // in every build.
  EXPECT_NE(err.find("missing picture 'Img_Story/Nobody' (asked for by Stage (Stage))"), std::string::npos) << err;
#endif
  ::testing::internal::CaptureStderr();
  eng::SpriteSet set = stage->LoadSpriteSheet("Img_Story/NoSheet");
  err = ::testing::internal::GetCapturedStderr();
  // A missing sheet gives an empty set, not a null pointer as a missing sprite does, so callers
  // have to check for each in its own way.
  EXPECT_TRUE(set.sprites.empty());
#ifndef NDEBUG
  EXPECT_NE(err.find("missing sprite sheet 'Img_Story/NoSheet' (asked for by Stage (Stage))"), std::string::npos)
      << err;
#endif
}

}  // namespace

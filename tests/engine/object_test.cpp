// Scene objects: shown flags through the hierarchy, the order and number of life-cycle hooks, sibling
// order, deferred destruction and objects that survive a scene change.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"

using eng::Object;

namespace {

using Log = std::vector<std::string>;

// Writes every hook it gets into a log shared by all of them (and by the test, after they are gone).
class Hooks : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Hooks>&) {}
  // Static, so entries outlive the components that wrote them. Clear swaps in a new vector instead
  // of emptying the old one, so a reference into the old log must not be kept across it; the tests
  // compare at once or work on a copy from Hooked().
  static std::shared_ptr<Log> log;
  static void Clear() { log = std::make_shared<Log>(); }

  // Looked up afresh for each hook, so the object and its name must still be there when OnDestroy
  // runs.
  std::string tag() const { return object()->name(); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    // Update is too chatty for most checks; tests that care look for it by name.
    log->push_back(tag() + "." + hook);
  }
};
std::shared_ptr<Log> Hooks::log = std::make_shared<Log>();

// Destroys its own object in Awake, as a second copy of the game state does.
class SelfDestroyer : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<SelfDestroyer>&) {}
  // Logs before it calls Destroy, so its own entry precedes that of any hook the call sets off.
  void Awake() override {
    Hooks::log->push_back(object()->name() + ".SelfDestroyer.Awake");
    world().Destroy(object());
  }
  // This hook and Start are logged only so that a test can see they did not run.
  void OnEnable() override { Hooks::log->push_back(object()->name() + ".SelfDestroyer.OnEnable"); }
  void Start() override { Hooks::log->push_back(object()->name() + ".SelfDestroyer.Start"); }
  void OnDestroy() override { Hooks::log->push_back(object()->name() + ".SelfDestroyer.OnDestroy"); }
};

// Destroys another object from its Update.
class Killer : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Killer>&) {}
  // Not owned. Update clears it after one Destroy, because the object goes at the end of that
  // frame and the pointer would dangle in the next Update.
  Object* victim = nullptr;
  void Update() override {
    if (victim) world().Destroy(victim);
    victim = nullptr;
  }
};

// The game state's pattern: the first copy survives scene loads, a later copy destroys itself.
class Keeper : public eng::Component {
 public:
  // The name given here is the one StartSequence("Tick") uses.
  static void Describe(eng::ClassBuilder<Keeper>& c) { c.Sequence("Tick", &Keeper::Tick); }
  static Keeper* instance;
  int ticks = 0;
  // The first copy to wake claims `instance` and is kept across loads. A later one finds it taken
  // and returns before DontDestroyOnLoad, so it neither replaces the survivor nor gets kept
  // itself.
  void Awake() override {
    if (instance && instance != this) {
      world().Destroy(object());
      return;
    }
    instance = this;
    world().DontDestroyOnLoad(object());
  }
  void OnDestroy() override {
    // A rejected copy gets OnDestroy too; without this test it would wipe the pointer to the
    // survivor.
    if (instance == this) instance = nullptr;
  }
  // Never finishes: it counts once, waits for the end of the frame and goes round again, so
  // `ticks` grows by one per frame while the sequence is alive.
  eng::Sequence Tick() {
    for (;;) {
      ++ticks;
      co_await eng::EndOfFrame();
    }
  }
};
Keeper* Keeper::instance = nullptr;

// Returns a copy without the entries that end in `suffix`. The length test must come first: for an
// entry shorter than the suffix the unsigned subtraction would wrap to a huge position and compare
// would throw. Such entries are kept, as they cannot match.
Log Without(const Log& log, const std::string& suffix) {
  Log out;
  for (auto& l : log)
    if (l.size() < suffix.size() || l.compare(l.size() - suffix.size(), suffix.size(), suffix) != 0) out.push_back(l);
  return out;
}

class ObjectTest : public ::testing::Test {
 protected:
  ObjectTest()
      : h([](eng::Registry& r) {
          r.Register<Hooks>("Hooks");
          r.Register<SelfDestroyer>("SelfDestroyer");
          r.Register<Killer>("Killer");
          r.Register<Keeper>("Keeper");
        }) {
    // The log and `instance` are static and would carry over from the test before, so both are
    // reset for each test.
    Hooks::Clear();
    Keeper::instance = nullptr;
  }
  // This body runs before the member `h` is torn down, so by then `instance` no longer points at
  // an object that goes with the world.
  ~ObjectTest() override { Keeper::instance = nullptr; }

  // An object with a Hooks component, made live under `parent`.
  Object* Make(const std::string& name, Object* parent = nullptr, bool shown = true) {
    auto o = h.New(name);
    o->Add<Hooks>();
    // Set before Adopt makes the object live; otherwise one made with `shown` false would be
    // enabled first and log hooks the tests do not expect. Adopt takes over ownership, and the
    // tests keep only the plain pointer.
    o->SetActive(shown);
    return h.Adopt(std::move(o), parent);
  }
  Log Hooked() const { return Without(*Hooks::log, ".Update"); }

  vt::Harness h;
};

TEST_F(ObjectTest, ShownInTheHierarchyOnlyWhenEveryParentIsShown) {
  Object* a = Make("A");
  Object* b = Make("B", a);
  Object* c = Make("C", b);
  auto* hooks = c->Get<Hooks>();
  // Bit 0 is A, bit 1 is B and bit 2 is C. The flags are set one at a time, so a step can pass
  // through other states: from 3 (A and B) to 4 (C alone) it goes through 2 and 0. C shows in full
  // only at 7.
  for (int bits = 0; bits < 8; ++bits) {
    // Every order of flips between the eight states must keep the hooks in step with the flags.
    bool sa = bits & 1, sb = bits & 2, sc = bits & 4;
    a->SetActive(sa);
    b->SetActive(sb);
    c->SetActive(sc);
    SCOPED_TRACE("A=" + std::to_string(sa) + " B=" + std::to_string(sb) + " C=" + std::to_string(sc));
    EXPECT_EQ(c->activeInHierarchy(), sa && sb && sc);
    EXPECT_EQ(b->activeInHierarchy(), sa && sb);
    EXPECT_EQ(hooks->isEnabled(), sa && sb && sc);
  }
  // The log still holds the OnEnable from Make; cleared after it, the first entry would be an
  // OnDisable and the count below would fail at once. C should log enable, disable at 0 and enable
  // at 7, so enables and disables run 1/0, 1/1, 2/1.
  Log log = Hooked();
  int enables = 0, disables = 0;
  for (auto& l : log) {
    if (l == "C.OnEnable") ++enables;
    if (l == "C.OnDisable") ++disables;
    ASSERT_LE(disables, enables) << "OnDisable without a matching OnEnable";
    ASSERT_LE(enables, disables + 1) << "OnEnable twice in a row";
  }
}

TEST_F(ObjectTest, HooksRunInOrderAndStartOnlyOnce) {
  Object* a = Make("A");
  EXPECT_EQ(Hooked(), (Log{"A.Awake", "A.OnEnable", "A.Start"}));
  Hooks::Clear();
  // Each flag is set twice: setting the value it already has must log nothing, and showing the
  // object again must not bring a second Start.
  a->SetActive(false);
  a->SetActive(false);
  a->SetActive(true);
  a->SetActive(true);
  EXPECT_EQ(Hooked(), (Log{"A.OnDisable", "A.OnEnable"}));
  Hooks::Clear();
  h.world->Destroy(a);
  EXPECT_EQ(Hooked(), (Log{"A.OnDisable"})) << "OnDisable at once";
  h.Frame();
  EXPECT_EQ(Hooked(), (Log{"A.OnDisable", "A.OnDestroy"})) << "OnDestroy at the end of the frame";
}

TEST_F(ObjectTest, AnObjectMadeHiddenWakesButStartsWhenFirstShown) {
  Object* a = Make("A", nullptr, false);
  EXPECT_EQ(Hooked(), (Log{"A.Awake"}));
  h.Frames(2);
  // Compares the raw log, since Hooked() would filter out the very Update this looks for.
  EXPECT_EQ(*Hooks::log, (Log{"A.Awake"})) << "no Update while hidden";
  a->SetActive(true);
  EXPECT_EQ(Hooked(), (Log{"A.Awake", "A.OnEnable", "A.Start"}));
}

TEST_F(ObjectTest, ASceneWakesEverythingThenEnablesEverythingThenStartsEverything) {
  h.WriteScene("Order", R"({"objects": [
      {"name": "A", "components": [{"type": "Hooks"}], "children": [{"name": "A1", "components": [{"type": "Hooks"}]}]},
      {"name": "B", "components": [{"type": "Hooks"}]},
      {"name": "Hidden", "shown": false, "components": [{"type": "Hooks"}]}]})");
  ASSERT_TRUE(h.LoadScene("Order"));
  // Three full passes over the scene, each with a parent before its children and siblings in file
  // order. Hidden takes part in the first pass only.
  EXPECT_EQ(Hooked(), (Log{"A.Awake", "A1.Awake", "B.Awake", "Hidden.Awake", "A.OnEnable", "A1.OnEnable", "B.OnEnable",
                           "A.Start", "A1.Start", "B.Start"}));
}

TEST_F(ObjectTest, ReparentingUnderAHiddenParentDisablesAndBackEnables) {
  Object* hidden = Make("Hidden", nullptr, false);
  Object* shown = Make("Shown");
  Object* mover = Make("Mover", shown);
  Hooks::Clear();
  // Mover's own flag stays set throughout; only the parent's state changes what it shows.
  mover->SetParent(hidden);
  EXPECT_FALSE(mover->activeInHierarchy());
  mover->SetParent(shown);
  EXPECT_TRUE(mover->activeInHierarchy());
  EXPECT_EQ(Hooked(), (Log{"Mover.OnDisable", "Mover.OnEnable"}));
  EXPECT_EQ(mover->parent(), shown);
}

TEST_F(ObjectTest, AComponentDestroyedInItsAwakeGetsNoOnEnableOrStart) {
  h.WriteScene("Copy", R"({"objects": [
      {"name": "Before", "components": [{"type": "Hooks"}]},
      {"name": "Copy", "components": [{"type": "SelfDestroyer"}, {"type": "Hooks"}],
       "children": [{"name": "CopyChild", "components": [{"type": "Hooks"}]}]},
      {"name": "After", "components": [{"type": "Hooks"}]}]})");
  ASSERT_TRUE(h.LoadScene("Copy"));
  // Destroying Copy in its first component's Awake also cuts off the Hooks beside it and the child
  // below it: neither wakes. Nothing of Copy logs OnDisable, since nothing of it was enabled, and
  // After is not skipped.
  EXPECT_EQ(Hooked(), (Log{"Before.Awake", "Copy.SelfDestroyer.Awake", "After.Awake", "Before.OnEnable",
                           "After.OnEnable", "Before.Start", "After.Start"}));
  Hooks::Clear();
  h.Frame();
  Log log = Hooked();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Copy.SelfDestroyer.OnDestroy"), 1);
  for (auto& l : log) {
    EXPECT_EQ(l.find("OnEnable"), std::string::npos) << l;
    EXPECT_EQ(l.find("Start"), std::string::npos) << l;
  }
  EXPECT_EQ(h.world->FindPath("Copy"), nullptr);
  EXPECT_NE(h.world->FindPath("After"), nullptr);
}

TEST_F(ObjectTest, SiblingOrderMovesAndClamps) {
  Object* parent = Make("P");
  std::vector<Object*> kids;
  for (const char* n : {"K0", "K1", "K2", "K3"}) kids.push_back(Make(n, parent));
  auto names = [&] {
    std::string s;
    for (auto& c : parent->children()) s += c->name() + " ";
    return s;
  };
  kids[0]->SetAsLastSibling();
  EXPECT_EQ(names(), "K1 K2 K3 K0 ");
  EXPECT_EQ(kids[0]->GetSiblingIndex(), 3);
  kids[3]->SetSiblingIndex(0);
  EXPECT_EQ(names(), "K3 K1 K2 K0 ");
  // Past the end clamps to the last place, and the negative index below clamps to the first.
  kids[1]->SetSiblingIndex(99);
  EXPECT_EQ(names(), "K3 K2 K0 K1 ");
  kids[0]->SetSiblingIndex(-5);
  EXPECT_EQ(names(), "K0 K3 K2 K1 ");
  kids[2]->SetSiblingIndex(2);
  EXPECT_EQ(names(), "K0 K3 K2 K1 ");
  // The index counts places after the move: taking K3 out leaves K0 K2 K1, and putting it in at 2
  // gives K0 K2 K3 K1.
  kids[3]->SetSiblingIndex(2);
  EXPECT_EQ(names(), "K0 K2 K3 K1 ");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(parent->children()[i]->GetSiblingIndex(), i);
}

TEST_F(ObjectTest, DestroyDefersRemovalToTheEndOfTheFrame) {
  Object* p = Make("P");
  Object* gone = Make("Gone", p);
  Object* child = Make("GoneChild", gone);
  Make("Stay", p);
  long generation = h.world->structureGeneration();
  Hooks::Clear();

  h.world->Destroy(gone);
  // Still there (pointers stay good for the rest of the frame) but no longer found or shown.
  EXPECT_EQ(p->children().size(), 2u);
  EXPECT_TRUE(gone->isDestroyed());
  EXPECT_TRUE(child->isDestroyed());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(p->Child("Gone"), nullptr);
  EXPECT_EQ(h.world->FindPath("P/Gone/GoneChild"), nullptr);
  EXPECT_TRUE(h.world->FindAllNamed("Gone").empty());
  EXPECT_EQ(Hooked(), (Log{"Gone.OnDisable", "GoneChild.OnDisable"}));
  h.world->Destroy(gone);  // twice is harmless
  // Already marked through its parent. Asking again, for either object, must not lead to a second
  // OnDestroy, which the counts after the frame check.
  h.world->Destroy(child);

  h.Frame();
  ASSERT_EQ(p->children().size(), 1u);
  EXPECT_EQ(p->children()[0]->name(), "Stay");
  Log log = Hooked();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Gone.OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "GoneChild.OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Gone.Update"), 0);
  EXPECT_GT(h.world->structureGeneration(), generation);
}

TEST_F(ObjectTest, AnObjectDestroyedInAnEarlierUpdateGetsNoUpdateThatFrame) {
  auto k = h.New("Killer");
  Killer* killer = k->Add<Killer>();
  // Adopted before Victim is made, so that its Update comes first in the frame; the other way
  // round Victim would already have had its Update.
  h.Adopt(std::move(k));
  Object* victim = Make("Victim");
  killer->victim = victim;
  Hooks::Clear();
  h.Frame();
  EXPECT_EQ(*Hooks::log, (Log{"Victim.OnDisable", "Victim.OnDestroy"}));
}

TEST_F(ObjectTest, DontDestroyOnLoadSurvivesASceneChangeAndALaterCopyGoes) {
  h.WriteScene("One", R"({"objects": [
      {"name": "GameState", "components": [{"type": "Keeper"}, {"type": "Hooks"}]},
      {"name": "Scenery", "components": [{"type": "Hooks"}]}]})");
  h.WriteScene("Two", R"({"objects": [{"name": "Other", "components": [{"type": "Hooks"}]}]})");
  ASSERT_TRUE(h.LoadScene("One"));
  Keeper* keeper = Keeper::instance;
  ASSERT_NE(keeper, nullptr);
  Object* state = keeper->object();
  keeper->StartSequence("Tick");
  h.Frames(2);
  Hooks::Clear();

  // Only asks for the change, which the next Frame carries out. The same pointer found afterwards
  // shows that the object was kept, not rebuilt.
  h.world->LoadScene("Two");
  h.Frame();
  ASSERT_EQ(h.world->activeSceneName(), "Two");
  EXPECT_EQ(h.world->FindPath("GameState"), state);
  EXPECT_EQ(h.world->FindPath("Scenery"), nullptr);
  Log log = Hooked();
  EXPECT_NE(std::find(log.begin(), log.end(), "Scenery.OnDestroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "GameState.OnDisable"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "GameState.OnDestroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "GameState.Start"), log.end()) << "no second Start for a survivor";
  // Read after the load, so just the three frames that follow are counted.
  int ticks = keeper->ticks;
  h.Frames(3);
  EXPECT_EQ(keeper->ticks, ticks + 3) << "its sequences go on across the load";

  // Back to the first scene: its copy of the game state destroys itself, the survivor stays unique.
  h.world->LoadScene("One");
  h.Frame();
  // The new copy must neither take over `instance` in its Awake nor clear it when it is destroyed.
  EXPECT_EQ(Keeper::instance, keeper);
  EXPECT_EQ(h.world->FindUniqueComponent("Keeper"), keeper);
  h.Frame();
  EXPECT_EQ(h.world->FindAllNamed("GameState").size(), 1u);
  EXPECT_EQ(h.world->FindUniqueComponent("Keeper"), keeper);
  EXPECT_FALSE(keeper->object()->isDestroyed());
}

TEST_F(ObjectTest, ASceneThatCannotBeBuiltLeavesTheCurrentOne) {
  h.WriteScene("Good", R"({"objects": [{"name": "Here", "components": [{"type": "Hooks"}]}]})");
  ASSERT_TRUE(h.LoadScene("Good"));
  Object* here = vt::MustFind(*h.world, "Here");
  // No such scene was written. The failed load must leave the old objects in place and enabled,
  // not tear them down before finding out.
  h.world->LoadScene("Missing");
  h.Frame();
  EXPECT_EQ(h.world->activeSceneName(), "Good");
  EXPECT_EQ(h.world->FindPath("Here"), here);
  EXPECT_TRUE(here->Get<Hooks>()->isEnabled());
}

TEST_F(ObjectTest, ABackgroundLoadIsDoneOneFrameLater) {
  h.WriteScene("A", R"({"objects": [{"name": "InA"}]})");
  h.WriteScene("B", R"({"objects": [{"name": "InB"}]})");
  ASSERT_TRUE(h.LoadScene("A"));
  auto op = h.world->LoadSceneAsync("B");
  EXPECT_FALSE(op->isDone);
  h.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(h.world->activeSceneName(), "B");
  EXPECT_NE(h.world->FindPath("InB"), nullptr);
  EXPECT_EQ(h.world->FindPath("InA"), nullptr);
}

}  // namespace

// Timed sequences: when they start, how their waits count frames under the time scale, how stopping
// by name works, and that they never outlive their component.
#include <coroutine>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"

using eng::Component;
using eng::Sequence;

namespace {

using Log = std::vector<std::string>;

// Drives the engine's sequence scheduler frame by frame through small coroutines, each built to
// bring about one situation. A test puts this component on an object, sets seconds, gate or log
// before it starts a sequence, runs whole frames through the harness and then reads log or ticks.
// The order of the log entries shows who resumed first, and an entry that is absent shows that a
// stretch after a wait never ran.
class Seq : public Component {
 public:
  // The strings bound here are the ones the tests pass to StartSequence, StopSequence and
  // IsRunning, so renaming one means changing its uses in the tests too.
  static void Describe(eng::ClassBuilder<Seq>& c) {
    c.Sequence("WaitScaled", &Seq::WaitScaled)
        .Sequence("WaitUnscaled", &Seq::WaitUnscaled)
        .Sequence("Ticker", &Seq::Ticker)
        .Sequence("OtherTicker", &Seq::OtherTicker)
        .Sequence("Stopper", &Seq::Stopper)
        .Sequence("SelfStopAtOnce", &Seq::SelfStopAtOnce)
        .Sequence("SelfStopAfterWait", &Seq::SelfStopAfterWait)
        .Sequence("SelfStopAtEndOfFrame", &Seq::SelfStopAtEndOfFrame)
        .Sequence("Restarter", &Seq::Restarter)
        .Sequence("Gate", &Seq::Gate)
        .Sequence("GateTwice", &Seq::GateTwice)
        .Sequence("DestroySelfThenWait", &Seq::DestroySelfThenWait)
        .Sequence("Outer", &Seq::Outer)
        .Sequence("Inner", &Seq::Inner)
        .Sequence("Spawner", &Seq::Spawner)
        .Sequence("NoWait", &Seq::NoWait);
  }

  // Where the sequences write; shared so that it outlives the component in the destruction tests.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  // Counts resumes by the id given at the start, which tells several instances of one name apart.
  // Both tickers write here, so a test must give each instance its own id.
  std::map<int, int> ticks;
  // Read when a wait begins, which is inside StartSequence, so it has to be set before the start.
  float seconds = 0.1f;
  // Null until a test sets it. Gate and GateTwice copy the pointer as they begin and read through
  // it while they wait, so it must be set first.
  std::shared_ptr<bool> gate;
  // Carries no meaning of its own: its reference count shows whether the sequence that copied it
  // is still holding on to its captures.
  std::shared_ptr<int> token;

  Sequence WaitScaled() {
    log->push_back("begin");
    co_await eng::Seconds(seconds);
    log->push_back("end");
  }
  Sequence WaitUnscaled() {
    log->push_back("begin");
    co_await eng::UnscaledSeconds(seconds);
    log->push_back("end");
  }
  // The first tick falls inside StartSequence and one more comes at the end of each frame, so
  // after n unstopped frames the count is n + 1.
  Sequence Ticker(int id) {
    for (;;) {
      ++ticks[id];
      co_await eng::EndOfFrame();
    }
  }
  // Same body as Ticker under another name, so that a stop by name has something on the same
  // component to leave alone.
  Sequence OtherTicker(int id) {
    for (;;) {
      ++ticks[id];
      co_await eng::EndOfFrame();
    }
  }
  Sequence Stopper() {
    co_await eng::EndOfFrame();
    StopSequence("Ticker");
  }
  Sequence SelfStopAtOnce() {
    log->push_back("a");
    // The sequence stops itself while StartSequence is still running its first stretch, so it must
    // already be known by name at this point. The stop cannot cut running code short; "b" is still
    // logged.
    StopSequence("SelfStopAtOnce");
    log->push_back("b");
    // Even a wait of zero seconds suspends, and that is where the stopped sequence ends, so "c" is
    // never reached.
    co_await eng::Seconds(0);
    log->push_back("c");
  }
  Sequence SelfStopAfterWait() {
    co_await eng::Seconds(0.05f);
    log->push_back("a");
    StopSequence("SelfStopAfterWait");
    log->push_back("b");
    co_await eng::Seconds(0);
    log->push_back("c");
  }
  Sequence SelfStopAtEndOfFrame() {
    co_await eng::EndOfFrame();
    log->push_back("a");
    StopSequence("SelfStopAtEndOfFrame");
    log->push_back("b");
    co_await eng::EndOfFrame();
    log->push_back("c");
  }
  // The restart idiom: stop every running copy, then start a fresh one.
  Sequence Restarter(int generation) {
    log->push_back(std::to_string(generation));
    if (generation < 3) {
      // The stop has to come before the start: the other way round it would take the fresh copy
      // down as well.
      StopSequence("Restarter");
      StartSequence("Restarter", generation + 1);
    }
    // Generations 0, 1 and 2 have been stopped by the time they get here, as each start runs the
    // next generation first. They end at this wait, and generation 3 alone goes past it.
    co_await eng::EndOfFrame();
    log->push_back("after " + std::to_string(generation));
  }
  Sequence Gate() {
    // Local copies live in the coroutine's own frame, so neither the wait nor the line after it
    // reads the component's fields again.
    auto flag = gate;
    auto held = token;
    auto out = log;
    // The lambda captures held without using it, which ties the token's life to the predicate's.
    eng::Until open{[flag, held] { return *flag; }};
    co_await open;
    out->push_back("passed");
  }
  Sequence GateTwice() {
    auto flag = gate;
    eng::Until open{[flag] { return *flag; }};
    co_await open;
    // Looks at the named Until after its wait: the predicate is expected to have been moved out,
    // leaving it empty for the second co_await.
    log->push_back(open.predicate ? "first: still full" : "first: emptied");
    co_await open;
    log->push_back("second");
  }
  Sequence DestroySelfThenWait() {
    auto out = log;
    co_await eng::Seconds(0);
    // The object is only marked here and freed at the end of the frame, so this stretch may run on
    // to its next wait.
    world().Destroy(object());
    out->push_back("destroyed");
    co_await eng::EndOfFrame();
    out->push_back("resumed after destroy");
  }
  Sequence Outer() {
    co_await eng::Seconds(0.05f);
    log->push_back("outer-1");
    // Inner runs up to its own first wait before this call returns, which puts "inner-1" between
    // "outer-1" and "outer-2".
    StartSequence("Inner");
    log->push_back("outer-2");
    co_await eng::EndOfFrame();
    log->push_back("outer-3");
  }
  Sequence Inner() {
    log->push_back("inner-1");
    co_await eng::EndOfFrame();
    log->push_back("inner-2");
    co_await eng::Seconds(1.0f / 60.0f);
    log->push_back("inner-3");
  }
  // Starts many sequences from inside a resume, so that the scheduler's list grows under it.
  Sequence Spawner() {
    co_await eng::EndOfFrame();
    for (int i = 0; i < 100; ++i) StartSequence("Ticker", i);
    log->push_back("spawned");
  }
  // The co_return is what makes this a coroutine, as it has no co_await. It finishes inside
  // StartSequence and never enters a later frame.
  Sequence NoWait() {
    log->push_back("ran");
    co_return;
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() : h([](eng::Registry& r) { r.Register<Seq>("Seq"); }) {}

  // The object passes to the world in Adopt, and the returned pointer is a plain view of its
  // component, valid until that object is destroyed.
  Seq* Spawn(const std::string& name = "Runner") {
    auto o = h.New(name);
    Seq* s = o->Add<Seq>();
    h.Adopt(std::move(o));
    return s;
  }
  // The empty check comes first because back() on an empty vector is undefined.
  bool Ended(const Seq* s) const { return !s->log->empty() && s->log->back() == "end"; }

  vt::Harness h;
};

TEST_F(SequenceTest, StartRunsAtOnceUpToTheFirstWait) {
  Seq* s = Spawn();
  s->StartSequence("WaitScaled");
  EXPECT_EQ(*s->log, Log{"begin"});
  EXPECT_TRUE(h.world->sequences().IsRunning(s, "WaitScaled"));

  s->StartSequence("NoWait");
  EXPECT_EQ(s->log->back(), "ran");
  EXPECT_FALSE(h.world->sequences().IsRunning(s, "NoWait"));
  // The finished NoWait is no longer counted; the one left is WaitScaled.
  EXPECT_EQ(h.world->sequences().RunningCount(), 1u);
}

struct WaitCase {
  const char* label;
  bool unscaled;
  float timeScale;
  float seconds;
  int warmUpFrames;  // frames run before the start, so the clock is not at a round value
  // A frame is a sixtieth of a second, so a scaled wait takes seconds * 60 / timeScale frames: 0.1
  // s takes 12 at half speed and 3 at double speed. An unscaled wait leaves out the division, and
  // a zero wait still costs one frame.
  int expectedFrames;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes; it has to stay in the namespace of WaitCase.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.label; }

// SequenceTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SequenceWaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, EndsAfterExactlyTheFramesItsTimeFills) {
  const WaitCase& c = GetParam();
  Seq* s = Spawn();
  h.Frames(c.warmUpFrames);
  h.world->SetTimeScale(c.timeScale);
  s->seconds = c.seconds;
  s->StartSequence(c.unscaled ? "WaitUnscaled" : "WaitScaled");
  // The limit of 2000 lies far above the longest case, 156 frames, so a wait that never ends fails
  // the comparison instead of hanging the test.
  EXPECT_EQ(h.FramesUntil([&] { return Ended(s); }, 2000), c.expectedFrames);
  EXPECT_EQ(h.world->sequences().RunningCount(), 0u);
}

// The last argument turns each label into part of the test's name, so labels must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Waits, SequenceWaitTest,
                         ::testing::Values(WaitCase{"SixFramesMakeATenth", false, 1, 0.1f, 0, 6},
                                           WaitCase{"TenthAfterWarmUp", false, 1, 0.1f, 37, 6},
                                           WaitCase{"HalfSecond", false, 1, 0.5f, 11, 30},
                                           WaitCase{"LongWait", false, 1, 2.6f, 1000, 156},
                                           WaitCase{"HalfSpeedDoublesTheFrames", false, 0.5f, 0.1f, 0, 12},
                                           WaitCase{"DoubleSpeedHalvesTheFrames", false, 2, 0.1f, 5, 3},
                                           WaitCase{"ZeroWaitResumesNextFrame", false, 1, 0, 0, 1},
                                           WaitCase{"UnscaledWhilePaused", true, 0, 0.1f, 0, 6},
                                           WaitCase{"UnscaledAtHalfSpeed", true, 0.5f, 0.1f, 23, 6}),
                         [](const ::testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.label); });

TEST_F(SequenceTest, SecondsStandStillAtTimeScaleZeroWhileEndOfFrameGoesOn) {
  Seq* s = Spawn();
  s->StartSequence("WaitScaled");
  s->StartSequence("Ticker", 1);
  ASSERT_EQ(s->ticks[1], 1);
  h.Frames(3);
  EXPECT_EQ(s->ticks[1], 4);

  h.world->SetTimeScale(0);
  // Two seconds of paused frames, while the scaled wait had only three frames, 0.05 s, left to
  // run.
  h.Frames(120);
  EXPECT_FALSE(Ended(s)) << "a scaled wait went on during a pause";
  EXPECT_EQ(s->ticks[1], 124) << "an end-of-frame wait must resume once in every frame, paused or not";

  // The paused frames did not count: three more frames finish the tenth of a second.
  h.world->SetTimeScale(1);
  h.Frames(2);
  EXPECT_FALSE(Ended(s));
  h.Frame();
  EXPECT_TRUE(Ended(s));
  EXPECT_EQ(s->ticks[1], 127);
}

TEST_F(SequenceTest, StoppingByNameStopsEveryInstanceOfThatNameOnThatComponentOnly) {
  Seq* a = Spawn("A");
  Seq* b = Spawn("B");
  a->StartSequence("Ticker", 1);
  a->StartSequence("Ticker", 2);
  a->StartSequence("OtherTicker", 3);
  b->StartSequence("Ticker", 4);
  h.Frames(2);
  a->StopSequence("Ticker");
  h.Frames(5);

  // One tick at the start and two from the frames before the stop make 3. The tickers that go on
  // add the five later frames: 1 + 2 + 5 = 8.
  EXPECT_EQ(a->ticks[1], 3);
  EXPECT_EQ(a->ticks[2], 3);
  EXPECT_EQ(a->ticks[3], 8) << "another name on the same component must go on";
  EXPECT_EQ(b->ticks[4], 8) << "the same name on another component must go on";
  EXPECT_FALSE(h.world->sequences().IsRunning(a, "Ticker"));
  EXPECT_TRUE(h.world->sequences().IsRunning(a, "OtherTicker"));
  EXPECT_TRUE(h.world->sequences().IsRunning(b, "Ticker"));
}

TEST_F(SequenceTest, AStopFromInsideAResumeTakesEffectWithinTheSamePhase) {
  Seq* s = Spawn();
  s->StartSequence("Ticker", 1);
  s->StartSequence("Stopper");
  s->StartSequence("Ticker", 2);
  h.Frame();
  // Ticker 1 resumed before the stopper ran, Ticker 2 would have resumed after it.
  EXPECT_EQ(s->ticks[1], 2);
  EXPECT_EQ(s->ticks[2], 1);
  h.Frames(3);
  EXPECT_EQ(s->ticks[1], 2);
  EXPECT_EQ(s->ticks[2], 1);
  EXPECT_EQ(h.world->sequences().RunningCount(), 0u);
}

class SelfStopTest : public SequenceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SelfStopTest, RunsOnToItsNextWaitAndEndsThere) {
  Seq* s = Spawn();
  s->StartSequence(GetParam());
  h.Frames(10);
  // "a" and "b" without "c" shows both halves of the rule: the stretch that called the stop is
  // finished, and the one after the next wait is not begun.
  EXPECT_EQ(*s->log, (Log{"a", "b"}));
  EXPECT_FALSE(h.world->sequences().IsRunning(s, GetParam()));
  EXPECT_EQ(h.world->sequences().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, SelfStopTest,
                         ::testing::Values("SelfStopAtOnce", "SelfStopAfterWait", "SelfStopAtEndOfFrame"));

TEST_F(SequenceTest, StopThenStartAgainKeepsOnlyTheFreshInstance) {
  Seq* s = Spawn();
  s->StartSequence("Restarter", 0);
  EXPECT_EQ(*s->log, (Log{"0", "1", "2", "3"}));
  h.Frames(3);
  EXPECT_EQ(*s->log, (Log{"0", "1", "2", "3", "after 3"}));
  EXPECT_EQ(h.world->sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceStartedFromInsideAnotherRunsAtOnceAndThenOnItsOwnWaits) {
  Seq* s = Spawn();
  s->StartSequence("Outer");
  h.Frames(2);
  EXPECT_TRUE(s->log->empty());
  h.Frame();
  // The 0.05 s wait ends in the third frame, before that frame's end-of-frame phase, so both new
  // end-of-frame waits resume in the same frame. Outer comes first because it was started first,
  // although Inner began waiting earlier.
  EXPECT_EQ(*s->log, (Log{"outer-1", "inner-1", "outer-2", "outer-3", "inner-2"}));
  h.Frame();
  EXPECT_EQ(s->log->back(), "inner-3");
  EXPECT_EQ(h.world->sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ManySequencesStartedFromInsideAResumeAllRun) {
  Seq* s = Spawn();
  s->StartSequence("Spawner");
  h.Frame();
  ASSERT_EQ(s->log->back(), "spawned");
  // The tickers were started during the end-of-frame phase itself, so they have their first tick
  // alone; that phase must not resume them again in the same frame.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(s->ticks[i], 1) << "ticker " << i;
  h.Frames(4);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(s->ticks[i], 5) << "ticker " << i;
  EXPECT_EQ(h.world->sequences().RunningCount(), 100u);
}

// How a sequence waiting on a named Until can end. Each must free the predicate, and with it what
// it captured, exactly once: the token's count drops to zero (no leak) and ASan sees no second
// release.
enum class GateEnd { Stopped, ObjectDestroyed, SceneUnloaded, WorldDestroyed, Passed };

void PrintTo(GateEnd e, std::ostream* os) {
  // Indexed by the enumerator's value, so the names must keep the order of GateEnd, and a new
  // value needs its name at the same place.
  const char* names[] = {"Stopped", "ObjectDestroyed", "SceneUnloaded", "WorldDestroyed", "Passed"};
  *os << names[static_cast<int>(e)];
}

class UntilEndTest : public ::testing::TestWithParam<GateEnd> {};

TEST_P(UntilEndTest, FreesThePredicateAndItsCapturesOnce) {
  const GateEnd end = GetParam();
  auto gate = std::make_shared<bool>(false);
  auto token = std::make_shared<int>(7);
  // Watches the token without owning it, so it expires as soon as the last copy in the sequence is
  // gone.
  std::weak_ptr<int> watch = token;
  auto log = std::make_shared<Log>();
  // Held by pointer so that the WorldDestroyed case can tear down the whole world in mid-test.
  auto h = std::make_unique<vt::Harness>([](eng::Registry& r) { r.Register<Seq>("Seq"); });
  h->WriteScene("First", R"({"objects": [{"name": "Runner", "components": [{"type": "Seq"}]}]})");
  h->WriteScene("Second", R"({"objects": [{"name": "Other"}]})");
  ASSERT_TRUE(h->LoadScene("First"));
  Seq* s = vt::MustFind(*h->world, "Runner")->Get<Seq>();
  // Replaced before the start, since Gate copies the pointer as it begins. The test's own
  // reference keeps the log readable after the component or the world is gone.
  s->log = log;
  s->gate = gate;
  s->token = std::move(token);
  s->StartSequence("Gate");
  s->StartSequence("Ticker", 1);  // a neighbour that does not wait on a predicate
  // Drops the component's copy. The test's was moved away above, so from here on the waiting
  // sequence is the only owner.
  s->token.reset();
  ASSERT_FALSE(watch.expired()) << "the waiting sequence holds the token";
  h->Frames(2);
  ASSERT_TRUE(h->world->sequences().IsRunning(s, "Gate"));

  switch (end) {
    case GateEnd::Stopped:
      // No frame follows, so the stop itself has to free the predicate at once rather than leave
      // it to the next update.
      s->StopSequence("Gate");
      break;
    case GateEnd::ObjectDestroyed:
      h->world->Destroy(s->object());
      h->Frame();  // the object is freed at the end of this frame
      break;
    case GateEnd::SceneUnloaded:
      h->world->LoadScene("Second");
      h->Frame();
      ASSERT_EQ(h->world->activeSceneName(), "Second");
      break;
    case GateEnd::WorldDestroyed:
      h.reset();
      break;
    case GateEnd::Passed:
      *gate = true;
      h->Frame();
      break;
  }
  EXPECT_TRUE(watch.expired()) << "the predicate must be freed when its wait ends";
  if (h) {
    const bool objectLives = end == GateEnd::Stopped || end == GateEnd::Passed;
    EXPECT_FALSE(h->world->sequences().IsRunning(s, "Gate"));
    EXPECT_EQ(h->world->sequences().RunningCount(), objectLives ? 1u : 0u) << "only its ticker is left";
    *gate = true;
    // The gate is open now, so a sequence still waiting on it would log "passed" during these
    // frames; the log must stay as its ending left it.
    h->Frames(3);
  }
  EXPECT_EQ(*log, end == GateEnd::Passed ? Log{"passed"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(Ends, UntilEndTest,
                         ::testing::Values(GateEnd::Stopped, GateEnd::ObjectDestroyed, GateEnd::SceneUnloaded,
                                           GateEnd::WorldDestroyed, GateEnd::Passed));

// What a sequence may await. A temporary Until is refused at compile time: g++ 12 releases what its
// lambda captured twice when the sequence is stopped (see time/sequence.h).
template <class Wait>
concept AwaitableInSequence = requires(Sequence::promise_type& p, Wait&& w) {
  // Forwarding keeps the value category: Until& arrives as an lvalue, while Until and Until&& both
  // arrive as rvalues. The call is only checked for whether it compiles and is never run.
  p.await_transform(std::forward<Wait>(w));
};

static_assert(AwaitableInSequence<eng::Until&>, "a named Until is awaited");
static_assert(!AwaitableInSequence<eng::Until>, "a temporary Until must not compile");
static_assert(!AwaitableInSequence<eng::Until&&>, "a moved Until is a temporary too");
static_assert(!AwaitableInSequence<const eng::Until&>, "waiting empties the Until, so it cannot be const");
static_assert(AwaitableInSequence<eng::Seconds> && AwaitableInSequence<eng::UnscaledSeconds> &&
                  AwaitableInSequence<eng::EndOfFrame>,
              "the other waits are small values and are awaited as temporaries");
// std::suspend_always is a valid awaitable in plain C++. Once a promise type declares
// await_transform, every co_await in its body goes through it, so a type without a matching
// overload is refused.
static_assert(!AwaitableInSequence<std::suspend_always>, "a wait the scheduler does not know would never end");

TEST_F(SequenceTest, ANamedUntilIsEmptiedByItsWaitAndAwaitedAgainWaitsOneFrame) {
  Seq* s = Spawn();
  s->gate = std::make_shared<bool>(false);
  s->StartSequence("GateTwice");
  h.Frames(3);
  EXPECT_TRUE(s->log->empty());
  *s->gate = true;
  h.Frame();
  EXPECT_EQ(*s->log, (Log{"first: emptied"})) << "the wait acts on the named Until, not on a copy of it";
  // The second co_await finds no predicate left to ask and resumes on the next frame, even though
  // the gate was already open.
  h.Frame();
  EXPECT_EQ(*s->log, (Log{"first: emptied", "second"}));
}

TEST_F(SequenceTest, ASequenceGetsNoFurtherResumeOnceItsObjectIsDestroyed) {
  Seq* s = Spawn();
  // Keeps the log alive past the component, which is freed with its object during the frames
  // below.
  std::shared_ptr<Log> log = s->log;
  s->StartSequence("DestroySelfThenWait");
  h.Frames(3);
  // Destroying is deferred to the end of the frame, but from the call on the object's components get
  // nothing more: the wait for the end of that same frame must not come back into dead code.
  EXPECT_EQ(*log, (Log{"destroyed"}));
  EXPECT_EQ(h.world->sequences().RunningCount(), 0u);
}

}  // namespace

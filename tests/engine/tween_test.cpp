// Tweens and easing curves: exact frame counts, scaled and unscaled time, loops that carry leftover
// time, shakes that come home, and handlers that never run for a destroyed object.
#include "time/tween.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/easing.h"
#include "core/random.h"
#include "harness.h"

using eng::Ease;
using eng::Object;
using eng::Vec3;

namespace {

// Both sweep tests below walk this list, so a curve missing from it is checked at neither its ends
// nor its joints.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InSine,
                              Ease::OutSine, Ease::InOutSine, Ease::InCubic,   Ease::OutCubic,  Ease::InBack,
                              Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::OutElastic};

// Near rather than equal, since a curve built on sines or powers may miss 0 or 1 by a float
// rounding. Tweens have to reach their end value exactly all the same, which the duration tests
// check.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    // The number in a failure message is the enumerator's value, not the curve's place in
    // kAllEases.
    SCOPED_TRACE("curve " + std::to_string(static_cast<int>(e)));
    EXPECT_NEAR(eng::Evaluate(e, 0), 0, 1e-5);
    EXPECT_NEAR(eng::Evaluate(e, 1), 1, 1e-5);
  }
}

TEST(Easing, EveryCurveIsContinuous) {
  // A piece of a piecewise curve with a wrong constant shows as a jump between neighbouring samples.
  for (Ease e : kAllEases) {
    SCOPED_TRACE("curve " + std::to_string(static_cast<int>(e)));
    float prev = eng::Evaluate(e, 0);
    for (int i = 1; i <= 2000; ++i) {
      float t = static_cast<float>(i) / 2000;
      float v = eng::Evaluate(e, t);
      // Samples lie 0.0005 apart, so the limit of 0.03 lets through slopes up to 60 and catches
      // any jump of 0.03 or more. The assertion leaves the test at the first jump, so curves later
      // in the list go unchecked until that one is mended.
      ASSERT_LT(std::abs(v - prev), 0.03f) << "jump at t=" << t;
      prev = v;
    }
  }
}

TEST(Easing, BackCurvesOvershoot) {
  // In-back first pulls back below 0, which is what makes a closing window swell before it shrinks.
  float lowest = 1;
  // Samples run from 0.01 to 0.49 only: the dip has to come in the first half, before the curve
  // climbs to 1.
  for (int i = 1; i < 50; ++i) lowest = std::min(lowest, eng::Evaluate(Ease::InBack, i / 100.0f));
  EXPECT_LT(lowest, -0.05f);
  EXPECT_LT(eng::Evaluate(Ease::InBack, 0.2f), 0);
  // Out-back mirrors this and passes its target near the end; in-out-back does both, so it is
  // sampled on each side.
  EXPECT_GT(eng::Evaluate(Ease::OutBack, 0.8f), 1);
  EXPECT_LT(eng::Evaluate(Ease::InOutBack, 0.1f), 0);
  EXPECT_GT(eng::Evaluate(Ease::InOutBack, 0.9f), 1);
}

TEST(Easing, SceneNamesMapToTheirCurves) {
  struct Named {
    const char* name;
    Ease ease;
  };
  // The last entry compares with the engine's constant, not with a curve, so choosing another
  // default needs no change here.
  const Named names[] = {{"linear", Ease::Linear},       {"inBack", Ease::InBack},
                         {"outBack", Ease::OutBack},     {"inOutSine", Ease::InOutSine},
                         {"outBounce", Ease::OutBounce}, {"default", eng::kDefaultEase}};
  for (const Named& n : names) {
    auto parsed = eng::ParseEase(n.name);
    // Has to be an assertion that stops the test: the next line dereferences the optional, which
    // is undefined when the name was not parsed.
    ASSERT_TRUE(parsed.has_value()) << n.name;
    EXPECT_EQ(*parsed, n.ease) << n.name;
  }
  EXPECT_FALSE(eng::ParseEase("InBack").has_value()) << "names are case-sensitive";
  EXPECT_FALSE(eng::ParseEase("").has_value());
}

class TweenTest : public ::testing::Test {
 protected:
  // Adopt takes over the object and hands back a plain pointer. The tests hold no ownership, so
  // that pointer is good only until the object is destroyed and freed.
  Object* Thing(Vec3 at = {}) {
    auto o = h.New("Thing");
    o->SetLocalPosition(at);
    return h.Adopt(std::move(o));
  }
  vt::Harness h;
};

// Frames are the duration times the harness's 60 frames a second, as in 2.6 s × 60 = 156.
struct DurationCase {
  float duration;
  int frames;
};

// GoogleTest finds this by its name and argument types and prints a failing case as "0.4 s" in
// place of its raw bytes.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.duration << " s"; }

class TweenDurationTest : public TweenTest, public ::testing::WithParamInterface<DurationCase> {};

// Pins the end to one frame. A 0.1 s tween must still be short of 100 after five frames and done
// after the sixth. Adding up many steps of 1/60 s in floats can land a hair below the duration,
// and an end test without allowance for that would finish a frame late; 156 steps give such an
// error the most room.
TEST_P(TweenDurationTest, CompletesOnceAfterExactlyItsDurationInFrames) {
  const DurationCase c = GetParam();
  Object* o = Thing({10, 20, 0});
  int completions = 0;
  h.world->tweens().LocalMoveX(o, 100, c.duration).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  h.Frames(c.frames - 1);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(o->localPosition().x, 100);
  h.Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(o->localPosition(), (Vec3{100, 20, 0})) << "the end value is reached exactly, other axes untouched";
  // Running on shows that the handler is not called again, and the count of 0 that a finished
  // tween is dropped without anyone killing it.
  h.Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(h.world->tweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Durations, TweenDurationTest,
                         ::testing::Values(DurationCase{0.1f, 6}, DurationCase{0.4f, 24}, DurationCase{0.5f, 30},
                                           DurationCase{1.0f, 60}, DurationCase{2.6f, 156}));

TEST_F(TweenTest, AChainStartedFromAHandlerTakesItsOwnFullDuration) {
  Object* o = Thing();
  int frames = 0;
  bool back = false;
  // The second tween is made while the first one's handler runs, in frame 6. It must start
  // counting with frame 7 and end in frame 12; if it also took the step of the frame it was made
  // in, the total would be 11.
  h.world->tweens().LocalMoveX(o, 100, 0.1f).OnComplete([&] {
    h.world->tweens().LocalMoveX(o, 0, 0.1f).OnComplete([&] { back = true; });
  });
  frames = h.FramesUntil([&] { return back; }, 100);
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(o->localPosition().x, 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhilePausedAndScaledOnesDoNot) {
  Object* scaled = Thing({5, 0, 0});
  Object* unscaled = Thing({5, 0, 0});
  bool scaledDone = false, unscaledDone = false;
  h.world->SetTimeScale(0);
  h.world->tweens().LocalMoveX(scaled, 50, 0.4f).OnComplete([&] { scaledDone = true; });
  h.world->tweens().LocalMoveX(unscaled, 50, 0.4f).SetUnscaled().OnComplete([&] { unscaledDone = true; });
  // 24 frames are 0.4 s of real time, the whole length of both tweens, while scaled time stands at
  // 0.
  h.Frames(24);
  EXPECT_TRUE(unscaledDone);
  EXPECT_EQ(unscaled->localPosition().x, 50);
  EXPECT_FALSE(scaledDone);
  EXPECT_EQ(scaled->localPosition().x, 5) << "a scaled tween must not move at all during a pause";

  h.world->SetTimeScale(1);
  // The pause must not have used up any of the scaled tween's time, so it still needs all 24
  // frames: 23 leave it running and one more ends it.
  h.Frames(23);
  EXPECT_FALSE(scaledDone);
  h.Frame();
  EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, InBackScaleSwellsBeforeItShrinks) {
  // The closing animation of every panel: scale 1 → 0 over 0.4 s with in-back.
  Object* o = Thing();
  o->SetLocalScale({1, 1, 1});
  bool done = false;
  h.world->tweens().Scale(o, {0, 0, 0}, 0.4f).SetEase(Ease::InBack).OnComplete([&] { done = true; });
  float largest = 1;
  // The scale is 1 minus the eased value, so a curve value under -0.05 shows as a scale over 1.05.
  // The peak lies between frames, hence the running maximum.
  for (int i = 0; i < 24; ++i) {
    h.Frame();
    largest = std::max(largest, o->localScale().x);
  }
  EXPECT_GT(largest, 1.05f);
  EXPECT_TRUE(done);
  EXPECT_EQ(o->localScale(), (Vec3{0, 0, 0}));
}

struct LoopCase {
  // Doubles as the test's name in the suite, so it must be unique and hold only letters and
  // digits.
  const char* label;
  eng::LoopType type;
  float frame;  // seconds per frame
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.label; }

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Compares the tween with a position worked out from the total time alone. With frames of 0.037 s
// the third ends at 0.111 s, which is lap 1 at 0.11: a restart loop stands at 0.11, and a yoyo,
// being on an odd lap, at 0.89. A loop that dropped the leftover 0.011 s would stand at a lap's
// end instead.
TEST_P(TweenLoopTest, EndlessLoopsCarryTheLeftoverTimeIntoTheNextLap) {
  // Without the carry every lap would lose the part of a frame past its end and the loop would drift.
  const LoopCase c = GetParam();
  const double duration = 0.1;
  Object* o = Thing();
  float value = 0;
  h.world->tweens()
      .Float(
          o, [&] { return value; }, [&](float v) { value = v; }, 1, static_cast<float>(duration))
      .SetEase(Ease::Linear)
      .SetLoops(-1, c.type);
  // Summed in double, so that the reference itself does not drift over 600 frames.
  double t = 0;
  int checked = 0;
  for (int i = 0; i < 600; ++i) {
    h.Frame(c.frame);
    t += static_cast<double>(c.frame);
    double lap = std::fmod(t, duration) / duration;
    // Lap ends are where rounding may put the value on either side; they prove nothing.
    if (lap < 0.01 || lap > 0.99) continue;
    double expected = lap;
    // Odd laps of a yoyo run backwards. The small addition keeps a quotient rounded to just under
    // a whole number from counting as the lap before.
    if (c.type == eng::LoopType::Yoyo && static_cast<long>(std::floor(t / duration + 1e-9)) % 2 == 1)
      expected = 1 - lap;
    ASSERT_NEAR(value, expected, 0.01) << "at " << t << " s";
    ++checked;
  }
  // Guards against a test that skips nearly everything and passes. Steady frames put one sample in
  // six on a lap end, which still leaves about 500 of 600.
  EXPECT_GT(checked, 300);
}

// A frame is a sixth of a lap, 0.37 of a lap or 2.3 laps. The last needs one step to cross several
// lap ends: 0.23 s lands 0.3 into the third lap, which runs forwards again.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{"YoyoSteadyFrames", eng::LoopType::Yoyo, 1.0f / 60},
                                           LoopCase{"YoyoLongFrames", eng::LoopType::Yoyo, 0.037f},
                                           LoopCase{"YoyoFramesLongerThanALap", eng::LoopType::Yoyo, 0.23f},
                                           LoopCase{"RestartLongFrames", eng::LoopType::Restart, 0.037f}),
                         [](const ::testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.label); });

// A yoyo ends at the start value after an even number of laps and at the end value after an odd
// one; a restart loop ends at the end value whatever the count.
struct FiniteLoopCase {
  int loops;
  eng::LoopType type;
  float endValue;
};

void PrintTo(const FiniteLoopCase& c, std::ostream* os) {
  *os << c.loops << (c.type == eng::LoopType::Yoyo ? " yoyo" : " restart") << " laps";
}

class TweenFiniteLoopTest : public TweenTest, public ::testing::WithParamInterface<FiniteLoopCase> {};

TEST_P(TweenFiniteLoopTest, EndsAfterItsLapsOnTheRightSide) {
  const FiniteLoopCase c = GetParam();
  Object* o = Thing();
  float value = 0;
  int completions = 0;
  h.world->tweens()
      .Float(
          o, [&] { return value; }, [&](float v) { value = v; }, 1, 0.1f)
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnComplete([&] { ++completions; });
  // Each lap of 0.1 s takes 6 frames, so three laps are still running after 17 and complete in the
  // 18th. The handler belongs to the whole run, not to each lap.
  h.Frames(6 * c.loops - 1);
  EXPECT_EQ(completions, 0);
  h.Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, c.endValue);
  h.Frames(20);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Laps, TweenFiniteLoopTest,
                         ::testing::Values(FiniteLoopCase{2, eng::LoopType::Yoyo, 0},
                                           FiniteLoopCase{3, eng::LoopType::Yoyo, 1},
                                           FiniteLoopCase{3, eng::LoopType::Restart, 1}));

TEST_F(TweenTest, TweensOfADestroyedObjectNeverCallTheirHandler) {
  Object* gone = Thing();
  Object* child = Thing();
  // Destroying the parent takes the child with it, so the child's tweens have to end too though
  // nobody destroys it by name.
  child->SetParent(gone);
  int calls = 0;
  h.world->tweens().LocalMoveX(gone, 100, 0.1f).OnComplete([&] { ++calls; });
  h.world->tweens().Scale(child, {2, 2, 2}, 0.1f).OnComplete([&] { ++calls; });
  // Neither function touches the object, so only the key passed first ties this tween to the
  // child's life.
  auto alpha = h.world->tweens().Float(
      child, [] { return 0.0f; }, [](float) {}, 1, 0.1f);
  alpha.OnComplete([&] { ++calls; });
  // Half of the six frames; the ten after the destruction run well past the point where all three
  // would have completed.
  h.Frames(3);
  h.world->Destroy(gone);
  h.Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(h.world->tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedInItsLastFrameDoesNotComplete) {
  // Destroyed in an earlier phase of the very frame the tween would have ended in.
  Object* o = Thing();
  int calls = 0;
  h.world->tweens().LocalMoveX(o, 100, 0.1f).OnComplete([&] { ++calls; });
  // Five of six frames are used up, so the next one would complete the tween if its object were
  // still there.
  h.Frames(5);
  h.world->Destroy(o);
  h.Frame();
  EXPECT_EQ(calls, 0);
}

struct ShakeCase {
  const char* label;
  float duration, strength;
  int vibrato;
  float randomness;
  bool snapping, fadeOut;
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.label; }

class ShakeTest : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

// The start is off the origin and off whole units, so a shake that set positions instead of
// offsets, or came home to a rounded place, would fail the exact comparison at the end.
TEST_P(ShakeTest, StaysWithinItsStrengthAndReturnsToTheStart) {
  const ShakeCase c = GetParam();
  const Vec3 start{12.5f, -40, 3};
  Object* o = Thing(start);
  bool done = false;
  h.world->tweens().Shake(o, c.duration, c.strength, c.vibrato, c.randomness, c.snapping, c.fadeOut).OnComplete([&] {
    done = true;
  });
  float farthest = 0;
  int frames = 0;
  // The frame limit turns a shake that never completes into a failure instead of a hang.
  while (!done && frames < 1000) {
    h.Frame();
    ++frames;
    Vec3 p = o->localPosition();
    // The shake may move x and y only; z is compared exactly below. Half a unit of rounding on
    // both axes adds at most hypot(0.5, 0.5), about 0.71, which the 0.75 allowed for snapping
    // covers.
    float d = std::hypot(p.x - start.x, p.y - start.y);
    farthest = std::max(farthest, d);
    // Snapping rounds to whole units, which may add up to half a unit on each axis.
    ASSERT_LE(d, c.strength + (c.snapping ? 0.75f : 1e-3f)) << "frame " << frames;
    ASSERT_EQ(p.z, start.z);
  }
  EXPECT_TRUE(done);
  // Rounded because a float product such as 0.3f * 60 need not be exactly 18, and a plain cast
  // would cut 17.99 down to 17.
  EXPECT_EQ(frames, static_cast<int>(std::lround(c.duration * 60)));
  // The upper bound alone would pass for an object that never moved. A strength of 30 must reach
  // beyond 9 units at least once.
  EXPECT_GT(farthest, c.strength * 0.3f) << "it did shake";
  EXPECT_EQ(o->localPosition(), start);
  h.Frames(5);
  EXPECT_EQ(o->localPosition(), start);
}

INSTANTIATE_TEST_SUITE_P(Shakes, ShakeTest,
                         ::testing::Values(ShakeCase{"HitShake", 0.5f, 30, 10, 90, false, true},
                                           ShakeCase{"Snapped", 0.3f, 12, 20, 45, true, false},
                                           ShakeCase{"SingleShake", 0.1f, 8, 1, 0, false, false}),
                         [](const ::testing::TestParamInfo<ShakeCase>& i) { return std::string(i.param.label); });

// How a tween can end while its handle is kept. From then on the handle is invalid and every call on
// it does nothing: ASan sees it if a call reaches a freed tween.
enum class TweenEnd { Completed, KilledByHandle, KilledByTarget, ObjectDestroyed, SceneUnloaded, WorldGone };

// Indexed by the enumerator's value, so the names must keep the enum's order. A new way to end
// needs an entry here, a case in the test's switch and a value in the suite.
void PrintTo(TweenEnd e, std::ostream* os) {
  const char* names[] = {"Completed",       "KilledByHandle", "KilledByTarget",
                         "ObjectDestroyed", "SceneUnloaded",  "WorldGone"};
  *os << names[static_cast<int>(e)];
}

class TweenHandleTest : public ::testing::TestWithParam<TweenEnd> {};

TEST_P(TweenHandleTest, GoesInvalidWhenItsTweenEndsAndThenDoesNothing) {
  const TweenEnd end = GetParam();
  // Held by pointer, unlike in the other fixtures, so that one case can destroy the whole world
  // while the handle lives on.
  auto h = std::make_unique<vt::Harness>();
  h->WriteScene("One", R"({"objects": [{"name": "Thing"}]})");
  h->WriteScene("Two", R"({"objects": [{"name": "Other"}]})");
  ASSERT_TRUE(h->LoadScene("One"));
  Object* o = vt::MustFind(*h->world, "Thing");
  int completions = 0;
  eng::TweenRef ref = h->world->tweens().LocalMoveX(o, 100, 0.1f).OnComplete([&] { ++completions; });
  // Two of the tween's six frames: it is under way, so every case but Completed cuts it off before
  // its handler could run.
  h->Frames(2);
  ASSERT_TRUE(ref.valid());
  ASSERT_TRUE(ref.isPlaying());
  ASSERT_NE(ref.get(), nullptr);

  switch (end) {
    case TweenEnd::Completed:
      h->Frames(4);
      ASSERT_EQ(completions, 1);
      break;
    case TweenEnd::KilledByHandle:
      ref.Kill();
      break;
    case TweenEnd::KilledByTarget:
      h->world->tweens().KillTarget(o);
      break;
    case TweenEnd::ObjectDestroyed:
      h->world->Destroy(o);  // freed at the end of the frame, but its tweens end now
      break;
    case TweenEnd::SceneUnloaded:
      // Checked after a frame, whereas the killed and destroyed cases must have invalidated the
      // handle by the time their call returns.
      h->world->LoadScene("Two");
      h->Frame();
      break;
    case TweenEnd::WorldGone:
      h.reset();
      break;
  }
  EXPECT_FALSE(ref.valid());
  EXPECT_FALSE(ref.isPlaying());
  EXPECT_EQ(ref.get(), nullptr);
  ref.Pause();
  ref.Play();
  // The setters have to stay chainable on a dead handle. Adding 100 makes a run of this handler
  // stand out from the one genuine completion.
  ref.SetEase(Ease::Linear).SetUnscaled().SetLoops(-1, eng::LoopType::Yoyo).SetAutoKill(false).OnComplete([&] {
    completions += 100;
  });
  ref.Kill();
  eng::TweenRef copy = ref;
  EXPECT_FALSE(copy.valid());
  // Empty in the WorldGone case, where the calls above already ran with no world left behind the
  // handle.
  if (h) {
    h->Frames(10);
    EXPECT_EQ(h->world->tweens().ActiveCount(), 0u);
  }
  EXPECT_EQ(completions, end == TweenEnd::Completed ? 1 : 0) << "an ended tween's handler runs never again";
}

INSTANTIATE_TEST_SUITE_P(Ends, TweenHandleTest,
                         ::testing::Values(TweenEnd::Completed, TweenEnd::KilledByHandle, TweenEnd::KilledByTarget,
                                           TweenEnd::ObjectDestroyed, TweenEnd::SceneUnloaded, TweenEnd::WorldGone));

TEST_F(TweenTest, OldHandlesNeverReachTheTweensThatReusedTheirSlots) {
  Object* o = Thing();
  std::vector<eng::TweenRef> old;
  // All eight run out together in frame 6, which frees their slots at once.
  for (int i = 0; i < 8; ++i) old.push_back(h.world->tweens().LocalMoveX(o, 100, 0.1f));
  h.Frames(6);
  for (const auto& ref : old) ASSERT_FALSE(ref.valid());

  // As many new tweens as freed slots, so that every slot is taken again whatever the reuse order.
  std::vector<float> values(8, 0);
  std::vector<eng::TweenRef> fresh;
  int completions = 0;
  for (int i = 0; i < 8; ++i)
    fresh.push_back(h.world->tweens()
                        .Float(
                            o, [] { return 0.0f; }, [&values, i](float v) { values[i] = v; }, 1, 0.1f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++completions; }));
  // Each call would leave a mark if an old handle reached the tween now in its slot: a pause or a
  // kill stops it short, endless loops keep it from completing, and the replaced handler reports a
  // failure itself.
  for (auto& ref : old) {
    EXPECT_FALSE(ref.valid());
    EXPECT_EQ(ref.get(), nullptr);
    ref.Pause();
    ref.SetLoops(-1);
    ref.OnComplete([] { ADD_FAILURE() << "an old handle replaced a new tween's handler"; });
    ref.Kill();
  }
  for (const auto& ref : fresh) EXPECT_TRUE(ref.isPlaying());
  // Full completions and end values after exactly six frames show that the old handles neither
  // stopped nor delayed the new tweens.
  h.Frames(6);
  EXPECT_EQ(completions, 8);
  EXPECT_EQ(values, std::vector<float>(8, 1));
}

// With auto-kill off, finishing and ending are two things: after its six frames the tween no
// longer plays but its handle stays valid, and it takes a Kill to let it go.
TEST_F(TweenTest, AKeptTweenStaysValidAfterItFinishesUntilItIsKilled) {
  Object* o = Thing();
  eng::TweenRef ref = h.world->tweens().LocalMoveX(o, 100, 0.1f).SetAutoKill(false);
  h.Frames(10);
  EXPECT_EQ(o->localPosition().x, 100);
  EXPECT_TRUE(ref.valid());
  EXPECT_FALSE(ref.isPlaying()) << "finished";
  ref.Kill();
  EXPECT_FALSE(ref.valid());
  h.Frame();
  EXPECT_FALSE(ref.valid());
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsNeverMade) {
  Object* o = Thing();
  // No frame runs after this, so the pointer can still be passed below: the object is marked as
  // destroyed but not yet freed. The tweens must be refused on that mark alone.
  h.world->Destroy(o);
  EXPECT_FALSE(h.world->tweens().LocalMoveX(o, 100, 0.1f).valid());
  EXPECT_FALSE(h.world->tweens().Scale(o, {2, 2, 2}, 0.1f).valid());
  EXPECT_FALSE(h.world->tweens().Shake(o, 0.1f, 5, 10, 90, false, true).valid());
  EXPECT_FALSE(h.world->tweens()
                   .Float(
                       o, [] { return 0.0f; }, [](float) {}, 1, 0.1f)
                   .valid());
  EXPECT_FALSE(h.world->tweens().LocalMove(nullptr, {1, 2, 3}, 0.1f).valid()) << "nor one of no object";
  EXPECT_EQ(h.world->tweens().ActiveCount(), 0u);
}

// The time layer alone: keys it knows nothing about, values reached through get and set.
TEST(TimeLayerTweens, KillTargetEndsOnlyTheTweensOfThatKey) {
  eng::Random random;
  eng::Tweens tweens(random);
  int keyA = 0, keyB = 0;
  float a = 0, b = 0, loose = 0;
  // Getter and setter hold the value by reference, so the floats have to outlive the tweens made
  // here.
  auto tweenOf = [&](const void* key, float& value) {
    return tweens
        .Float(
            key, [&value] { return value; }, [&value](float v) { value = v; }, 1, 0.5f)
        .SetEase(Ease::Linear);
  };
  eng::TweenRef ra = tweenOf(&keyA, a), rb = tweenOf(&keyB, b), rLoose = tweenOf(nullptr, loose);
  // Half of 0.5 s brings all three values to 0.5. Both arguments get the same step, so time is not
  // scaled in this test.
  tweens.Advance(0.25f, 0.25f);
  tweens.KillTarget(&keyA);
  // The loose tween was made with a null key. Matching null against null would end it here, and it
  // would stay at 0.5 instead of reaching 1.
  tweens.KillTarget(nullptr);  // no key: nothing to end
  tweens.Advance(0.25f, 0.25f);
  EXPECT_FALSE(ra.valid());
  EXPECT_FLOAT_EQ(a, 0.5f) << "stopped where it was";
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FLOAT_EQ(loose, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TimeLayerTweens, TheNewerOfTwoTweensOfOneValueWinsEvenInAReusedSlot) {
  eng::Random random;
  eng::Tweens tweens(random);
  float value = 0, other = 0;
  auto set = [&value](float v) { value = v; };
  // The first tween ends and frees its slot while a longer one goes on; a third one then takes the
  // freed slot, and must still be applied after the longer one it was made after.
  tweens.Float(
      nullptr, [] { return 0.0f; }, [&other](float v) { other = v; }, 1, 0.1f);
  tweens
      .Float(
          nullptr, [] { return 0.0f; }, set, 10, 1.0f)
      .SetEase(Ease::Linear);
  tweens.Advance(0.1f, 0.1f);
  ASSERT_EQ(other, 1);
  tweens
      .Float(
          nullptr, [] { return -5.0f; }, set, -5, 1.0f)
      .SetEase(Ease::Linear);
  // The newest tween goes from -5 to -5 and so writes -5 in every step, while the longer one
  // writes 2, 3 and so on up to 6. Any other value than -5 means the older tween was applied last,
  // as happens if tweens run in slot order.
  for (int i = 0; i < 5; ++i) {
    tweens.Advance(0.1f, 0.1f);
    ASSERT_EQ(value, -5) << "step " << i;
  }
}

TEST_F(TweenTest, ATweenComponentPausesAndPlaysOnFromWhereItStood) {
  h.WriteScene("Breath", R"({"objects": [{"name": "Enemy", "components": [
      {"type": "TweenAnimation", "kind": "scale", "to": [1.2, 1.2], "duration": 0.5, "ease": "linear",
       "loops": -1, "loopType": "yoyo"}]}]})");
  ASSERT_TRUE(h.LoadScene("Breath"));
  Object* enemy = vt::MustFind(*h.world, "Enemy");
  auto* anim = enemy->Get<eng::TweenAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->isPlaying());
  // 15 frames are 0.25 s, half of a lap, so the scale stands halfway between 1 and 1.2.
  h.Frames(15);
  EXPECT_NEAR(enemy->localScale().x, 1.1f, 1e-3);
  anim->Pause();
  EXPECT_FALSE(anim->isPlaying());
  // Longer than the 30 frames of a lap, so a pause that only hid the movement would show up as a
  // jump after Play.
  h.Frames(40);
  EXPECT_NEAR(enemy->localScale().x, 1.1f, 1e-3);
  anim->Play();
  // The 15 frames left of the first lap bring it to 1.2, and the next 15 are half of the way back.
  h.Frames(15);
  EXPECT_NEAR(enemy->localScale().x, 1.2f, 1e-3);
  h.Frames(15);
  EXPECT_NEAR(enemy->localScale().x, 1.1f, 1e-3) << "yoyo comes back";

  // Its endless loop would never finish by itself, so the count of 0 can only come from the
  // object's destruction.
  h.world->Destroy(enemy);
  h.Frames(3);
  EXPECT_EQ(h.world->tweens().ActiveCount(), 0u);
}

}  // namespace

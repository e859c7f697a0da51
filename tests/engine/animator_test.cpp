// Animators made in scene files: when their events fire, how normalised time behaves after a clip
// ends, what restarts a clip, how looping clips fire once per lap, and how relative position tracks
// follow where the code places an object.
#include <string>
#include <vector>

#include "harness.h"

using eng::Animator;
using eng::Object;

namespace {

class Recorder : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Recorder>& c) {
    c.Handler("OnEvent", &Recorder::OnEvent).Handler("OnEventInt", &Recorder::OnEventInt);
  }
  std::vector<long> frames;  // the frame each event fired in
  std::vector<int> args;
  void OnEvent() { frames.push_back(world().clock().frameCount); }
  void OnEventInt(int v) {
    frames.push_back(world().clock().frameCount);
    args.push_back(v);
  }
};

// Waits for the animator the way the game does: the current state's length in seconds, then frame by
// frame while the normalised time is below it.
class Waiter : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Waiter>& c) {
    c.Field("A_Target", &Waiter::A_Target)
        .Sequence("WaitByPredicate", &Waiter::WaitByPredicate)
        .Sequence("WaitByFrames", &Waiter::WaitByFrames);
  }
  Animator* A_Target = nullptr;
  long endedFrame = -1;

  eng::Sequence WaitByPredicate() {
    float length = A_Target->currentLength();
    Animator* a = A_Target;
    eng::Until over{[a, length] { return !(a->normalizedTime() < length); }};
    co_await over;
    endedFrame = world().clock().frameCount;
  }
  eng::Sequence WaitByFrames() {
    float length = A_Target->currentLength();
    while (A_Target->normalizedTime() < length) co_await eng::EndOfFrame();
    endedFrame = world().clock().frameCount;
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest()
      : h([](eng::Registry& r) {
          r.Register<Recorder>("Recorder");
          r.Register<Waiter>("Waiter");
        }) {}

  // A scene with one animated object ("Anim", with a child "Child" that has a picture) whose animator
  // has the given clip, a recorder for its events and a waiter pointed at it.
  void Load(const std::string& clip) {
    h.WriteScene("Anim", R"({"objects": [
        {"name": "Rec", "components": [{"type": "Recorder"}]},
        {"name": "Anim", "components": [{"type": "Image", "sprite": null, "color": [1, 1, 1, 0]},
                                        {"type": "Animator", "clips": [)" +
                             clip + R"(]}],
         "children": [{"name": "Child", "size": [10, 10], "components": [{"type": "Image", "sprite": null}]}]},
        {"name": "Wait", "components": [{"type": "Waiter", "fields": {"A_Target": "Anim"}}]}]})");
    ASSERT_TRUE(h.LoadScene("Anim")) << (h.loaderErrors().empty() ? "" : h.loaderErrors().front());
    anim = vt::MustFind(*h.world, "Anim");
    animator = anim->Get<Animator>();
    rec = vt::MustFind(*h.world, "Rec")->Get<Recorder>();
    waiter = vt::MustFind(*h.world, "Wait")->Get<Waiter>();
    start = h.world->clock().frameCount;
  }
  static std::string Clip(float length, bool loop, float eventTime) {
    return R"({"name": "Play", "length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") +
           R"(, "events": [{"time": )" + std::to_string(eventTime) + R"(, "call": "Recorder.OnEvent"}]})";
  }
  long Now() const { return h.world->clock().frameCount - start; }

  vt::Harness h;
  Object* anim = nullptr;
  Animator* animator = nullptr;
  Recorder* rec = nullptr;
  Waiter* waiter = nullptr;
  long start = 0;
};

struct EventCase {
  float length, time;
  long frame;  // frames after the start that the event fires in
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << "event at " << c.time << " of " << c.length << " s"; }

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTest, AnEventOfAClipFiresOnceAtItsTime) {
  const EventCase c = GetParam();
  Load(Clip(c.length, false, c.time));
  h.Frames(static_cast<int>(c.length * 60) * 3 + 10);
  ASSERT_EQ(rec->frames.size(), 1u);
  EXPECT_EQ(rec->frames[0] - start, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Times, AnimatorEventTest,
                         ::testing::Values(EventCase{1, 0.5f, 30}, EventCase{1, 1, 60}, EventCase{2.6f, 2.6f, 156},
                                           EventCase{1, 0, 1}, EventCase{0.4f, 0.1f, 6}));

TEST_F(AnimatorTest, RestartPlaysTheEventsAgain) {
  Load(Clip(1, false, 0.5f));
  h.Frames(90);
  ASSERT_EQ(rec->frames.size(), 1u);
  animator->Restart();
  long restartedAt = Now();
  h.Frames(90);
  ASSERT_EQ(rec->frames.size(), 2u);
  EXPECT_EQ(rec->frames[1] - start, restartedAt + 30);
}

TEST_F(AnimatorTest, ShowingTheObjectAgainRestartsTheClip) {
  Load(Clip(1, false, 0.5f));
  h.Frames(12);
  anim->SetActive(false);
  h.Frames(28);
  EXPECT_TRUE(rec->frames.empty()) << "a hidden animator does not play";
  anim->SetActive(true);
  long shownAt = Now();
  h.Frames(29);
  EXPECT_TRUE(rec->frames.empty()) << "the clip starts over rather than going on from 0.2 s";
  h.Frame();
  ASSERT_EQ(rec->frames.size(), 1u);
  EXPECT_EQ(rec->frames[0] - start, shownAt + 30);

  // And once more after it had fired.
  h.Frames(50);
  anim->SetActive(false);
  anim->SetActive(true);
  h.Frames(30);
  EXPECT_EQ(rec->frames.size(), 2u);
}

TEST_F(AnimatorTest, NormalisedTimeKeepsGrowingAfterANonLoopingClipEnded) {
  Load(Clip(1, false, 0.5f));
  h.Frames(60);
  EXPECT_TRUE(animator->finished());
  EXPECT_NEAR(animator->normalizedTime(), 1, 1e-4);
  h.Frames(60);
  EXPECT_NEAR(animator->normalizedTime(), 2, 1e-4);
  EXPECT_EQ(animator->currentLength(), 1);
}

struct AnimationWaitCase {
  const char* sequence;
  float length;
  long earliest, latest;  // frames after the start that the wait may end in
};

void PrintTo(const AnimationWaitCase& c, std::ostream* os) { *os << c.sequence << " on a " << c.length << " s clip"; }

class AnimationWaitTest : public AnimatorTest, public ::testing::WithParamInterface<AnimationWaitCase> {};

TEST_P(AnimationWaitTest, WaitingWhileNormalisedTimeIsBelowTheLengthEnds) {
  const AnimationWaitCase c = GetParam();
  Load(Clip(c.length, false, 0));
  waiter->StartSequence(c.sequence);
  int frames = h.FramesUntil([&] { return waiter->endedFrame >= 0; }, 2000);
  ASSERT_GT(frames, 0) << "the wait never ended";
  EXPECT_GE(waiter->endedFrame - start, c.earliest);
  EXPECT_LE(waiter->endedFrame - start, c.latest);
}

// A 1-second clip ends the wait after 1 s; with a longer clip the wait lasts length² seconds, because
// normalised time counts lengths and it is compared with seconds — which is why it must not stop at 1.
INSTANTIATE_TEST_SUITE_P(Waits, AnimationWaitTest,
                         ::testing::Values(AnimationWaitCase{"WaitByPredicate", 1, 60, 61},
                                           AnimationWaitCase{"WaitByFrames", 1, 60, 61},
                                           AnimationWaitCase{"WaitByPredicate", 2, 240, 241},
                                           AnimationWaitCase{"WaitByFrames", 2, 240, 241}));

TEST_F(AnimatorTest, ALoopingClipFiresItsEventEveryLap) {
  Load(Clip(0.5f, true, 0.25f));
  h.Frames(180);
  std::vector<long> expected = {15, 45, 75, 105, 135, 165};
  std::vector<long> got;
  for (long f : rec->frames) got.push_back(f - start);
  EXPECT_EQ(got, expected);

  // No drift over a minute of laps.
  h.Frames(3420);
  EXPECT_EQ(rec->frames.size(), 120u);
  EXPECT_EQ(rec->frames.back() - start, 3600 - 15);
}

TEST_F(AnimatorTest, ALoopingClipFiresForEveryLapPassedInOneLongFrame) {
  Load(Clip(0.25f, true, 0.1f));
  h.Frame(1.0f);
  EXPECT_EQ(rec->frames.size(), 4u);
  h.Frames(2, 1.0f);
  EXPECT_EQ(rec->frames.size(), 12u);
}

TEST_F(AnimatorTest, AnEventPassesItsArgument) {
  Load(R"({"name": "Play", "length": 1, "events": [{"time": 0.2, "call": "Recorder.OnEventInt", "arg": 5}]})");
  h.Frames(70);
  ASSERT_EQ(rec->args.size(), 1u);
  EXPECT_EQ(rec->args[0], 5);
  EXPECT_EQ(rec->frames[0] - start, 12);
}

TEST_F(AnimatorTest, TracksDriveTheirPropertiesAndAFinishedClipLeavesThemToTheCode) {
  Load(R"({"name": "Fade", "length": 1, "tracks": [
      {"prop": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0.5]]},
      {"prop": "shown", "target": "Child", "keys": [[0, false], [0.5, true]]},
      {"prop": "x", "target": "Child", "keys": [[0, 0], [1, 100]]}]})");
  auto* img = anim->Get<eng::Image>();
  Object* child = anim->Child("Child");
  h.Frames(15);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-3);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_NEAR(child->localPosition().x, 25, 1e-2);
  h.Frames(15);
  EXPECT_NEAR(img->color.a, 1, 1e-3);
  EXPECT_TRUE(child->activeSelf());
  h.Frames(30);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-3);
  EXPECT_NEAR(child->localPosition().x, 100, 1e-3);

  // After the end the code owns the properties again.
  img->color.a = 0.2f;
  child->SetLocalPosition({-7, 0, 0});
  h.Frames(10);
  EXPECT_EQ(img->color.a, 0.2f);
  EXPECT_EQ(child->localPosition().x, -7);
}

// A portrait that slides in from 300 units to the left and 20 above wherever it is placed.
constexpr const char* kSlideIn = R"({"name": "SlideIn", "length": 0.5, "tracks": [
    {"prop": "pos", "relative": true, "keys": [[0, [-300, 20]], [0.5, [0, 0]]]}]})";

class RelativeTrackTest : public AnimatorTest {
 protected:
  void LoadPortrait() {
    h.WriteResource("Prefab/Portrait", std::string(R"({"object": {"name": "Portrait", "shown": false, "components": [
        {"type": "Image", "sprite": null}, {"type": "Animator", "clips": [)") +
                                           kSlideIn + "]}]}}");
    h.WriteScene("Story", R"({"objects": [
        {"name": "Left", "template": "Prefab/Portrait", "pos": [-200, 0]},
        {"name": "Right", "template": "Prefab/Portrait", "pos": [200, 0]}]})");
    ASSERT_TRUE(h.LoadScene("Story")) << (h.loaderErrors().empty() ? "" : h.loaderErrors().front());
    left = vt::MustFind(*h.world, "Left");
    right = vt::MustFind(*h.world, "Right");
  }
  // "Play X" as the game does it: show the object and play its scene animation from the start.
  static void Play(Object* o) {
    o->SetActive(true);
    o->Get<Animator>()->Restart();
  }
  static eng::Vec3 At(Object* o) { return o->localPosition(); }

  Object* left = nullptr;
  Object* right = nullptr;
};

void ExpectAt(Object* o, float x, float y) {
  EXPECT_NEAR(o->localPosition().x, x, 1e-3) << o->name();
  EXPECT_NEAR(o->localPosition().y, y, 1e-3) << o->name();
}

enum class Order { PlaceThenPlay, PlayThenPlace };
class RelativeOrderTest : public RelativeTrackTest, public ::testing::WithParamInterface<Order> {};

TEST_P(RelativeOrderTest, ThePlacementTheCodeMadeInTheSameFrameIsWhereTheClipSlidesTo) {
  LoadPortrait();
  h.Frame();
  if (GetParam() == Order::PlaceThenPlay) {
    left->SetLocalPosition({100, 50, 0});
    Play(left);
  } else {
    Play(left);
    left->SetLocalPosition({100, 50, 0});
  }
  h.Frame();
  // One frame in: 1/30 of the way from the start offset.
  ExpectAt(left, 100 - 290, 50 + 20 * (29.0f / 30));
  h.Frames(29);
  ExpectAt(left, 100, 50);
  // Ended: the code owns the position again.
  left->SetLocalPosition({10, 10, 0});
  h.Frames(20);
  ExpectAt(left, 10, 10);
}

INSTANTIATE_TEST_SUITE_P(Orders, RelativeOrderTest, ::testing::Values(Order::PlaceThenPlay, Order::PlayThenPlace),
                         [](const ::testing::TestParamInfo<Order>& i) {
                           return i.param == Order::PlaceThenPlay ? "PlaceThenPlay" : "PlayThenPlace";
                         });

TEST_F(RelativeTrackTest, OneClipServesEverySpot) {
  LoadPortrait();
  Play(left);
  Play(right);
  h.Frame();
  ExpectAt(left, -200 - 290, 20 * (29.0f / 30));
  ExpectAt(right, 200 - 290, 20 * (29.0f / 30));
  h.Frames(40);
  ExpectAt(left, -200, 0);
  ExpectAt(right, 200, 0);
}

TEST_F(RelativeTrackTest, APlacementMadeWhileTheClipPlaysBecomesWhereItSlidesTo) {
  LoadPortrait();
  Play(left);
  h.Frames(6);
  left->SetLocalPosition({100, 50, 0});
  h.Frame();
  ExpectAt(left, 100 - 230, 50 + 20 * (23.0f / 30));
  h.Frames(30);
  ExpectAt(left, 100, 50);
}

TEST_F(RelativeTrackTest, RestartingHalfWayDoesNotAddTheOffsetToThePlacement) {
  LoadPortrait();
  Play(left);
  h.Frames(10);
  EXPECT_LT(At(left).x, -300) << "half-way in";
  left->Get<Animator>()->Restart();
  h.Frame();
  ExpectAt(left, -200 - 290, 20 * (29.0f / 30));
  h.Frames(40);
  ExpectAt(left, -200, 0);

  // After the end, moved by the code and played again: it slides in to the new place.
  left->SetLocalPosition({0, 300, 0});
  left->Get<Animator>()->Restart();
  h.Frame();
  ExpectAt(left, -290, 300 + 20 * (29.0f / 30));
  h.Frames(40);
  ExpectAt(left, 0, 300);
}

TEST_F(AnimatorTest, ARelativeTrackOfOneAxisLeavesTheOtherToTheCode) {
  Load(R"({"name": "Nudge", "length": 1, "tracks": [
      {"prop": "x", "target": "Child", "relative": true, "keys": [[0, 0], [1, 60]]}]})");
  Object* child = anim->Child("Child");
  child->SetLocalPosition({5, 7, 0});
  h.Frames(30);
  EXPECT_NEAR(child->localPosition().x, 35, 1e-3);
  child->SetLocalPosition({child->localPosition().x, 99, 0});
  h.Frames(30);
  EXPECT_NEAR(child->localPosition().x, 65, 1e-3);
  EXPECT_EQ(child->localPosition().y, 99);
}

}  // namespace

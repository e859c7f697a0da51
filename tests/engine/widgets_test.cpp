// The controls the panels, the story log and the battle rely on: a slider dragged by touch, the
// scrolling list of the log, tween components paused and resumed, particle bursts.
#include <string>

#include "harness.h"

using eng::Object;
using eng::Vec2;

namespace {

class Counter : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Counter>& c) { c.Handler("Changed", &Counter::Changed); }
  int changes = 0;
  void Changed() { ++changes; }
};

class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() : h([](eng::Registry& r) { r.Register<Counter>("Counter"); }) {
    auto o = h.New("Counter");
    counter = o->Add<Counter>();
    h.Adopt(std::move(o));
  }
  eng::Call ChangedCall() {
    eng::Call c;
    c.target = counter;
    c.handler = h.registry.Find("Counter")->FindHandler("Changed");
    return c;
  }
  // A 400-unit slider at the centre with a fill and a knob.
  eng::Slider* MakeSlider(bool whole) {
    auto o = h.New("Slider");
    o->SetSize({400, 40});
    o->Add<eng::Image>()->solid = true;
    auto* s = o->Add<eng::Slider>();
    s->wholeNumbers = whole;
    s->maxValue = whole ? 4 : 1;
    s->onValueChanged.push_back(ChangedCall());
    auto fill = h.New("Fill");
    fill->Add<eng::Image>()->raycastTarget = false;
    s->fill = o->AddChild(std::move(fill));
    auto knob = h.New("Knob");
    s->handle = o->AddChild(std::move(knob));
    h.Adopt(std::move(o));
    return s;
  }
  vt::Harness h;
  Counter* counter = nullptr;
};

TEST_F(WidgetsTest, ASliderFollowsTheTouchFromDownToUpAndReportsEachChange) {
  eng::Slider* s = MakeSlider(false);
  h.Down({-100, 0});
  h.Frame();
  EXPECT_FLOAT_EQ(s->value(), 0.25f);
  EXPECT_FLOAT_EQ(s->fill->Get<eng::Image>()->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(s->handle->localPosition().x, -100);
  // Dragging past the end clamps; the finger may leave the slider while it drags.
  h.Move({350, 200});
  h.Frame();
  EXPECT_FLOAT_EQ(s->value(), 1);
  h.Up({350, 200});
  h.Frame();
  EXPECT_EQ(counter->changes, 2);
  // After the release, moves do nothing.
  h.Move({-200, 0});
  h.Frame();
  EXPECT_FLOAT_EQ(s->value(), 1);
  // Setting the value it already has reports nothing.
  s->SetValue(1);
  EXPECT_EQ(counter->changes, 2);
}

TEST_F(WidgetsTest, ASliderFollowsOnlyTheFingerThatTookIt) {
  eng::Slider* s = MakeSlider(false);
  auto finger = [&](eng::PointerEvent::Type type, int id, Vec2 p) {
    h.input.Pointer({type, p, id});
    h.Frame();
  };
  using T = eng::PointerEvent::Type;
  finger(T::Down, 1, {-100, 0});
  EXPECT_FLOAT_EQ(s->value(), 0.25f);
  // A second finger lands beside the slider, moves and lifts: the slider stays under the first.
  finger(T::Down, 2, {0, 400});
  finger(T::Move, 2, {200, 400});
  EXPECT_FLOAT_EQ(s->value(), 0.25f);
  finger(T::Up, 2, {200, 400});
  finger(T::Move, 1, {100, 0});
  EXPECT_FLOAT_EQ(s->value(), 0.75f) << "the other finger's lift did not end this drag";
  finger(T::Up, 1, {100, 0});
  finger(T::Move, 1, {-200, 0});
  EXPECT_FLOAT_EQ(s->value(), 0.75f);
}

TEST_F(WidgetsTest, AWholeNumberSliderSnapsAndADisabledOneIgnoresTouches) {
  eng::Slider* s = MakeSlider(true);
  struct Case {
    float x;
    float value;
  };
  for (Case c : {Case{-190, 0}, Case{-60, 1}, Case{-20, 2}, Case{160, 4}}) {
    h.Down({c.x, 0});
    h.Up({c.x, 0});
    h.Frame();
    EXPECT_FLOAT_EQ(s->value(), c.value) << "touch at " << c.x;
  }
  s->interactable = false;
  h.Down({-190, 0});
  h.Up({-190, 0});
  h.Frame();
  EXPECT_FLOAT_EQ(s->value(), 4);
}

TEST_F(WidgetsTest, TheLogListGrowsDownwardAndScrollValueZeroShowsItsEnd) {
  // A 300-unit viewport with a scroll bar; entries of 100 units, 8 apart, 12 of padding.
  auto view = h.New("Log");
  view->SetSize({600, 300});
  view->Add<eng::Image>()->solid = true;
  auto* list = view->Add<eng::ScrollView>();
  auto content = h.New("Content");
  list->content = view->AddChild(std::move(content));
  auto bar = h.New("Bar");
  bar->SetSize({20, 300});
  auto* sb = bar->Add<eng::ScrollBar>();
  list->scrollbar = sb;
  Object* viewObj = h.Adopt(std::move(view));
  h.Adopt(std::move(bar));
  for (int i = 0; i < 5; ++i) {
    auto e = h.New("Entry" + std::to_string(i));
    e->SetSize({580, 100});
    h.Adopt(std::move(e), list->content);
  }
  h.Frame();
  EXPECT_FLOAT_EQ(list->contentHeight(), 12 + 5 * 100 + 4 * 8 + 12);
  // Children stack from the content's top, first entry uppermost.
  EXPECT_FLOAT_EQ(list->content->children()[0]->localPosition().y, -12 - 50);
  EXPECT_FLOAT_EQ(list->content->children()[1]->localPosition().y, -12 - 100 - 8 - 50);
  auto bottomOfLast = [&] {
    Object* last = list->content->children().back().get();
    return last->WorldPosition().y - 50;
  };
  // Value 0: the end of the list sits at the viewport's bottom, less the padding.
  sb->SetValue(0);
  EXPECT_NEAR(bottomOfLast(), viewObj->WorldPosition().y - 150 + 12, 0.01);
  // Value 1: the first entry is at the top.
  sb->SetValue(1);
  EXPECT_NEAR(list->content->children()[0]->WorldPosition().y + 50, 150 - 12, 0.01);
  // A new entry keeps the list's end in view at value 0.
  sb->SetValue(0);
  auto e = h.New("Entry5");
  e->SetSize({580, 100});
  h.Adopt(std::move(e), list->content);
  h.Frame();
  EXPECT_NEAR(bottomOfLast(), -150 + 12, 0.01);
}

TEST_F(WidgetsTest, TheLogListFollowsTheFingerAndTheWheelAndSizesItsHandle) {
  // Six entries of 100 units in a 300-unit viewport, opened on its end (value 0).
  auto view = h.New("Log");
  view->SetSize({600, 300});
  view->Add<eng::Image>()->solid = true;
  auto* list = view->Add<eng::ScrollView>();
  list->content = view->AddChild(h.New("Content"));
  auto bar = h.New("Bar");
  bar->SetSize({20, 300});
  auto* sb = bar->Add<eng::ScrollBar>();
  sb->handle = bar->AddChild(h.New("Handle"));
  list->scrollbar = sb;
  h.Adopt(std::move(view));
  h.Adopt(std::move(bar), nullptr)->SetLocalPosition({400, 0, 0});
  for (int i = 0; i < 6; ++i) {
    auto e = h.New("Entry" + std::to_string(i));
    e->SetSize({580, 100});
    e->Add<eng::Image>()->solid = true;
    h.Adopt(std::move(e), list->content);
  }
  sb->SetValue(0);
  h.Frame();
  const float height = 12 + 6 * 100 + 5 * 8 + 12;
  EXPECT_FLOAT_EQ(sb->handle->size().y, 300 * 300 / height) << "the handle shows how much of the list is in view";
  auto contentY = [&] { return list->content->localPosition().y; };
  float atEnd = contentY();
  // A finger dragging down by 100 pulls the content down with it, towards the earlier entries.
  h.Down({0, 0});
  h.Frame();
  h.Move({0, -100});
  h.Frame();
  h.Up({0, -100});
  h.Frame();
  EXPECT_NEAR(contentY(), atEnd - 100, 0.01);
  EXPECT_GT(sb->value(), 0);
  // The wheel turned up shows earlier entries too; turned down, later ones again.
  eng::PointerEvent up{eng::PointerEvent::Type::Wheel, {0, 0}};
  up.wheel = 1;
  h.input.Pointer(up);
  h.Frame();
  EXPECT_NEAR(contentY(), atEnd - 160, 0.01);
  eng::PointerEvent down = up;
  down.wheel = -3;
  h.input.Pointer(down);
  h.Frame();
  EXPECT_NEAR(contentY(), atEnd, 0.01) << "the end of the list stops it";
  EXPECT_FLOAT_EQ(sb->value(), 0);
}

TEST_F(WidgetsTest, ATweenComponentPausesWhereItStandsAndResumesFromThere) {
  auto o = h.New("Enemy");
  auto* t = o->Add<eng::TweenAnimation>();
  t->kind = eng::TweenAnimation::Kind::Scale;
  t->to = {2, 2, 1};
  t->duration = 1;
  t->ease = eng::Ease::Linear;
  Object* enemy = h.Adopt(std::move(o));
  h.Frames(30);
  float half = enemy->localScale().x;
  EXPECT_NEAR(half, 1.5f, 0.02f);
  t->Pause();
  h.Frames(20);
  EXPECT_FLOAT_EQ(enemy->localScale().x, half);
  t->Play();
  h.Frames(15);
  EXPECT_NEAR(enemy->localScale().x, 1.75f, 0.02f);
  // Yoyo: after the end it comes back.
  h.Frames(30);
  EXPECT_LT(enemy->localScale().x, 1.9f);
}

TEST_F(WidgetsTest, AParticleBurstLivesItsLifetimeAndStandsStillWhilePaused) {
  auto o = h.New("Spark");
  o->SetLocalPosition({100, 50, 0});
  auto* p = o->Add<eng::ParticleSystem>();
  p->count = 8;
  p->lifetime = 0.5f;
  h.Adopt(std::move(o));
  p->Play();
  ASSERT_EQ(p->particles().size(), 8u);
  EXPECT_FLOAT_EQ(p->particles()[0].position.x, 100);
  h.world->SetTimeScale(0);
  h.Frames(60);
  EXPECT_EQ(p->particles().size(), 8u);
  EXPECT_FLOAT_EQ(p->particles()[0].position.x, 100);
  h.world->SetTimeScale(1);
  h.Frames(31);
  EXPECT_TRUE(p->particles().empty());
}

}  // namespace

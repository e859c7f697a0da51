// Touch routing: which object a tap reaches, what stops it, and when a button counts a click; each
// finger with its own press, buttons that click as the touch arrives, and presses ended by a lost focus.
#include <string>
#include <vector>

#include "harness.h"

using eng::Button;
using eng::Object;
using eng::Vec2;

namespace {

// Stands in for click handlers: each call appends to clicks, so a test sees which buttons clicked,
// how often and in what order. OnClickDestroy leaves -1, which no button here uses as its id, and
// then destroys toDestroy if one is set.
class Clicker : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Clicker>& c) {
    c.Handler("OnClick", &Clicker::OnClick).Handler("OnClickDestroy", &Clicker::OnClickDestroy);
  }
  std::vector<int> clicks;
  Object* toDestroy = nullptr;
  void OnClick(int id) { clicks.push_back(id); }
  void OnClickDestroy() {
    clicks.push_back(-1);
    if (toDestroy) world().Destroy(toDestroy);
  }
};

// Shared setup for the touch tests. Each test gets a fresh harness with one Clicker in the scene,
// and the buttons made by MakeButton report to it, so the list of ids tells the outcome of a tap.
class TouchTest : public ::testing::Test {
 protected:
  TouchTest() : h([](eng::Registry& r) { r.Register<Clicker>("Clicker"); }) {
    auto o = h.New("Handlers");
    // Moving the owning pointer into the world does not move the component, so this raw pointer
    // stays good while the Handlers object lives.
    clicker = o->Add<Clicker>();
    h.Adopt(std::move(o));
  }

  // A solid rectangle with a button that reports `id`.
  Object* MakeButton(const std::string& name, Vec2 pos, Vec2 size, int id, Object* parent = nullptr,
                     Button::ClickOn clickOn = Button::ClickOn::Up) {
    auto o = h.New(name);
    o->SetLocalPosition({pos.x, pos.y, 0});
    o->SetSize(size);
    // The solid picture is what a touch lands on; the button on the same object then takes the
    // click.
    o->Add<eng::Image>()->solid = true;
    Button* b = o->Add<Button>();
    b->clickOn = clickOn;
    eng::Call call;
    call.target = clicker;
    // The handler is looked up by its registered name, so Clicker must be registered before a
    // button is made; the fixture's constructor does that.
    call.handler = h.registry.Find("Clicker")->FindHandler("OnClick");
    call.arg = id;
    b->onClick.push_back(call);
    return h.Adopt(std::move(o), parent);
  }
  Object* MakeLabel(const std::string& name, Vec2 pos, Vec2 size, bool raycast, Object* parent = nullptr) {
    auto o = h.New(name);
    o->SetLocalPosition({pos.x, pos.y, 0});
    o->SetSize(size);
    auto* t = o->Add<eng::Text>();
    t->text = "Start";
    t->raycastTarget = raycast;
    return h.Adopt(std::move(o), parent);
  }
  // Hands over the recorded ids and leaves the list empty, so the next expectation counts only its
  // own clicks.
  std::vector<int> TakeClicks() { return std::exchange(clicker->clicks, {}); }
  std::vector<int> TapAt(Vec2 p) {
    h.Tap(p);
    return TakeClicks();
  }

  vt::Harness h;
  Clicker* clicker = nullptr;
};

using Ids = std::vector<int>;

TEST_F(TouchTest, ATapGoesToTheTopmostShownPicture) {
  Object* a = MakeButton("A", {0, 0}, {200, 100}, 1);
  MakeButton("B", {50, 0}, {200, 100}, 2);
  // Positions are centres: A covers x from -100 to 100 and B from -50 to 150. So 60 lies on both,
  // -80 on A alone and 400 on neither.
  EXPECT_EQ(TapAt({60, 0}), Ids{2}) << "the later sibling is drawn on top";
  EXPECT_EQ(TapAt({-80, 0}), Ids{1});
  EXPECT_EQ(TapAt({400, 0}), Ids{});
  a->SetAsLastSibling();
  EXPECT_EQ(TapAt({60, 0}), Ids{1});
  // Edges belong to the rectangle.
  EXPECT_EQ(TapAt({-100, 50}), Ids{1});
  EXPECT_EQ(TapAt({-101, 0}), Ids{});
}

TEST_F(TouchTest, AChildIsAboveItsParent) {
  Object* parent = MakeButton("Parent", {100, 100}, {300, 300}, 1);
  MakeButton("Child", {0, 0}, {100, 100}, 2, parent);
  // The child's position is relative to its parent, so it covers 50 to 150 on both axes and the
  // parent -50 to 250; 220 is on the parent alone.
  EXPECT_EQ(TapAt({100, 100}), Ids{2});
  EXPECT_EQ(TapAt({220, 220}), Ids{1});
}

TEST_F(TouchTest, APanelBackdropStopsTapsToAButtonBeneath) {
  MakeButton("Start", {0, 0}, {200, 100}, 1);
  Object* panel = h.Adopt(h.New("Panel"));
  Object* backdrop = h.Picture("Backdrop", {0, 0}, {720, 1280}, panel);

  eng::Hit hit = eng::HitTest(*h.world, {0, 0});
  EXPECT_EQ(hit.object, backdrop);
  // The backdrop has a picture but no button on it or above it, so it catches the touch and the
  // tap ends there.
  EXPECT_EQ(hit.button, nullptr);
  EXPECT_EQ(TapAt({0, 0}), Ids{});

  // The open step takes the backdrop out of the way by one means and close undoes exactly that, so
  // each case starts with the panel blocking again.
  struct Case {
    const char* label;
    std::function<void()> open, close;
  };
  const Case cases[] = {
      {"panel hidden", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
      {"backdrop hidden", [&] { backdrop->SetActive(false); }, [&] { backdrop->SetActive(true); }},
      {"backdrop scaled to 0",
       [&] {
         backdrop->SetLocalScale({0, 0, 1});
       },
       [&] {
         backdrop->SetLocalScale({1, 1, 1});
       }},
      {"panel scaled to 0",
       [&] {
         panel->SetLocalScale({0, 0, 1});
       },
       [&] {
         panel->SetLocalScale({1, 1, 1});
       }},
      {"backdrop takes no touches", [&] { backdrop->Get<eng::Image>()->raycastTarget = false; },
       [&] { backdrop->Get<eng::Image>()->raycastTarget = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.open();
    EXPECT_EQ(TapAt({0, 0}), Ids{1});
    c.close();
    EXPECT_EQ(TapAt({0, 0}), Ids{});
  }
}

TEST_F(TouchTest, AHiddenOrZeroSizedButtonTakesNoTap) {
  Object* b = MakeButton("B", {0, 0}, {200, 100}, 1);
  b->SetActive(false);
  EXPECT_EQ(eng::HitTest(*h.world, {0, 0}).object, nullptr);
  EXPECT_EQ(TapAt({0, 0}), Ids{});
  b->SetActive(true);
  b->SetLocalScale({0, 1, 1});
  EXPECT_EQ(TapAt({0, 0}), Ids{});
  // A scale of -1 swaps the rectangle's left and right edges, so a test for a point between them
  // must not depend on their order.
  b->SetLocalScale({-1, 1, 1});
  EXPECT_EQ(TapAt({0, 0}), Ids{1}) << "a mirrored button still covers its rectangle";
}

TEST_F(TouchTest, ALabelWithRaycastOffLetsTheTapReachItsButton) {
  Object* button = MakeButton("Button", {0, 0}, {200, 80}, 1);
  Object* label = MakeLabel("Label", {0, 0}, {400, 80}, false, button);
  EXPECT_EQ(TapAt({0, 0}), Ids{1});
  // The button covers x from -100 to 100 and its label -200 to 200, so 150 touches the label only.
  EXPECT_EQ(TapAt({150, 0}), Ids{}) << "outside the button's picture, over the label only";

  // A label that takes touches still belongs to its button.
  label->Get<eng::Text>()->raycastTarget = true;
  // The touch lands on the label, which has no button of its own, and the click goes to the button
  // on its parent.
  EXPECT_EQ(TapAt({150, 0}), Ids{1});

  // A label over some other button: with raycast off it lets the tap through, with it on it stops it.
  MakeButton("Other", {0, -300}, {200, 80}, 2);
  // Unlike Label, the caption is a later sibling of the button, not its child, so there is no
  // button above it to pass the touch to.
  Object* caption = MakeLabel("Caption", {0, -300}, {200, 80}, false);
  EXPECT_EQ(TapAt({0, -300}), Ids{2});
  caption->Get<eng::Text>()->raycastTarget = true;
  EXPECT_EQ(TapAt({0, -300}), Ids{});
}

struct PressCase {
  const char* label;
  std::vector<eng::PointerEvent> events;  // delivered one per frame
  Ids clicks;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.label; }

// Adds a parameter to the shared fixture, so each case in the table runs as a test with its own
// world.
class PressTest : public TouchTest, public ::testing::WithParamInterface<PressCase> {};

eng::PointerEvent Down(Vec2 p) { return {eng::PointerEvent::Type::Down, p}; }
eng::PointerEvent Move(Vec2 p) { return {eng::PointerEvent::Type::Move, p}; }
eng::PointerEvent Up(Vec2 p) { return {eng::PointerEvent::Type::Up, p}; }

// With buttons 150 by 100 around them, A covers x from -275 to -125 and B from 125 to 275;
// kOnNothing lies well clear of both.
const Vec2 kOnA{-200, 0}, kOnB{200, 0}, kOnNothing{0, 400};

TEST_P(PressTest, AButtonClicksOnlyWhenPressAndReleaseAreBothOnIt) {
  MakeButton("A", kOnA, {150, 100}, 1);
  MakeButton("B", kOnB, {150, 100}, 2);
  for (const auto& e : GetParam().events) {
    h.input.Pointer(e);
    h.Frame();
  }
  // Two spare frames let a late or repeated click show up before the list is compared.
  h.Frames(2);
  EXPECT_EQ(TakeClicks(), GetParam().clicks);
}

// DraggedOffAndBack still clicks, since the places of the press and the release decide it; moving
// off the button in between does not end the press.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTest,
    ::testing::Values(PressCase{"Tap", {Down(kOnA), Up(kOnA)}, {1}},
                      PressCase{
                          "DownAndUpInOneSpotManyFramesApart", {Down(kOnB), Move(kOnB), Move(kOnB), Up(kOnB)}, {2}},
                      PressCase{"ReleasedOnAnotherButton", {Down(kOnA), Up(kOnB)}, {}},
                      PressCase{"PressedOnNothing", {Down(kOnNothing), Up(kOnA)}, {}},
                      PressCase{"DraggedOffAndBack", {Down(kOnA), Move(kOnNothing), Move(kOnA), Up(kOnA)}, {1}},
                      PressCase{"DraggedOff", {Down(kOnA), Move(kOnA), Up(kOnNothing)}, {}},
                      PressCase{"UpWithoutDown", {Up(kOnA)}, {}},
                      PressCase{"TwoTaps", {Down(kOnA), Up(kOnA), Down(kOnB), Up(kOnB)}, {1, 2}}),
    [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.label); });

TEST_F(TouchTest, PressAndReleaseInTheSameFrameClick) {
  MakeButton("A", kOnA, {150, 100}, 1);
  h.Down(kOnA);
  h.Up(kOnA);
  // Both events wait in the input until this one frame, which must handle them in the order they
  // came.
  h.Frame();
  EXPECT_EQ(TakeClicks(), Ids{1});
}

TEST_F(TouchTest, ADisabledButtonDoesNotClickAndStillCoversWhatIsBeneath) {
  MakeButton("Beneath", {0, 0}, {300, 300}, 2);
  Object* locked = MakeButton("Locked", {0, 0}, {200, 100}, 1);
  Button* b = locked->Get<Button>();
  b->SetInteractable(false);
  EXPECT_EQ(TapAt({0, 0}), Ids{});
  EXPECT_LT(locked->Get<eng::Image>()->tint.r, 1) << "a locked button reads as locked";
  b->SetInteractable(true);
  EXPECT_EQ(TapAt({0, 0}), Ids{1});
  EXPECT_EQ(locked->Get<eng::Image>()->tint, (eng::Color{1, 1, 1, 1}));

  // Locked while held down: the release does not click.
  h.Down({0, 0});
  h.Frame();
  // The press was taken while the button still worked, so the state has to be looked at again on
  // release.
  b->SetInteractable(false);
  h.Up({0, 0});
  h.Frame();
  EXPECT_EQ(TakeClicks(), Ids{});
}

TEST_F(TouchTest, AButtonHiddenOrDestroyedWhileHeldDoesNotClick) {
  Object* a = MakeButton("A", kOnA, {150, 100}, 1);
  h.Down(kOnA);
  h.Frame();
  // Hidden for a full frame and shown again only after the release; the press must not survive to
  // click later.
  a->SetActive(false);
  h.Frame();
  h.Up(kOnA);
  h.Frame();
  a->SetActive(true);
  h.Frame();
  EXPECT_EQ(TakeClicks(), Ids{});
  EXPECT_EQ(TapAt(kOnA), Ids{1}) << "shown again, it works as before";

  h.Down(kOnA);
  h.Frame();
  h.world->Destroy(a);
  h.Frames(2);  // freed
  // A2 sits exactly where A was, so a release matched by position instead of by the pressed button
  // would click it.
  MakeButton("A2", kOnA, {150, 100}, 2);
  h.Up(kOnA);
  h.Frame();
  EXPECT_EQ(TakeClicks(), Ids{}) << "the release belongs to a press on a button that is gone";
}

TEST_F(TouchTest, AHandlerMayDestroyItsOwnButton) {
  auto o = h.New("Close");
  o->SetSize({100, 100});
  o->Add<eng::Image>()->solid = true;
  Button* b = o->Add<Button>();
  eng::Call destroy;
  destroy.target = clicker;
  destroy.handler = h.registry.Find("Clicker")->FindHandler("OnClickDestroy");
  eng::Call after;
  after.target = clicker;
  after.handler = h.registry.Find("Clicker")->FindHandler("OnClick");
  after.arg = 9;
  // The destroying call comes first, so the rest of the list has to run after its own button was
  // given to Destroy.
  b->onClick = {destroy, after};
  clicker->toDestroy = h.Adopt(std::move(o));
  EXPECT_EQ(TapAt({0, 0}), (Ids{-1, 9})) << "every bound handler runs once";
  EXPECT_EQ(h.world->FindPath("Close"), nullptr);
  EXPECT_EQ(TapAt({0, 0}), Ids{});
}

TEST_F(TouchTest, ItemsScrolledOutOfAListTakeNoTaps) {
  auto view = h.New("Log");
  view->SetSize({400, 200});
  view->Add<eng::Image>()->solid = true;
  auto* list = view->Add<eng::ScrollView>();
  Object* viewObj = h.Adopt(std::move(view));
  Object* content = h.Adopt(h.New("Content"), viewObj);
  // Six items 100 high cannot all fit side by side down a view 200 high. They are made at the same
  // spot, and Relayout below is what spreads them out.
  for (int i = 0; i < 6; ++i) {
    Object* item = MakeButton("Item" + std::to_string(i), {0, 0}, {380, 100}, 10 + i, content);
    (void)item;
  }
  list->content = content;
  list->Relayout();
  h.Frame();

  eng::Rect viewport = eng::WorldRect(*viewObj);
  int inside = 0, outside = 0;
  for (int i = 0; i < 6; ++i) {
    Object* item = content->children()[i].get();
    eng::Rect r = eng::WorldRect(*item);
    Vec2 centre{r.cx, r.cy};
    // Visibility is judged at the very point that is tapped, so an item partly cut off by the edge
    // is still classed correctly.
    bool visible = viewport.Contains(centre.x, centre.y);
    Ids got = TapAt(centre);
    SCOPED_TRACE(item->name());
    if (visible) {
      ++inside;
      EXPECT_EQ(got, Ids{10 + i});
    } else {
      ++outside;
      EXPECT_EQ(got, Ids{}) << "an item outside the viewport took a tap";
    }
  }
  // Both kinds must occur, or the loop would have checked only half of the rule.
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
}

// Two thumbs on the glass: each finger is its own pointer.
eng::PointerEvent Finger(eng::PointerEvent::Type type, int finger, Vec2 p) { return {type, p, finger}; }
constexpr auto kDown = eng::PointerEvent::Type::Down;
constexpr auto kMove = eng::PointerEvent::Type::Move;
constexpr auto kUp = eng::PointerEvent::Type::Up;

struct TouchStep {
  int finger;
  eng::PointerEvent::Type type;
  Vec2 at;
};

struct MultiTouchCase {
  const char* label;
  Button::ClickOn clickOn;
  std::vector<TouchStep> steps;  // one per frame
  Ids clicks;
};

void PrintTo(const MultiTouchCase& c, std::ostream* os) { *os << c.label; }

class MultiTouchTest : public TouchTest, public ::testing::WithParamInterface<MultiTouchCase> {};

TEST_P(MultiTouchTest, EachFingerHasItsOwnPress) {
  MakeButton("A", kOnA, {150, 100}, 1, nullptr, GetParam().clickOn);
  MakeButton("B", kOnB, {150, 100}, 2, nullptr, GetParam().clickOn);
  for (const TouchStep& s : GetParam().steps) {
    // One step per frame, so a finger's press has to be remembered from frame to frame, apart from
    // the others.
    h.input.Pointer(Finger(s.type, s.finger, s.at));
    h.Frame();
  }
  EXPECT_EQ(TakeClicks(), GetParam().clicks);
}

const auto kUpClick = Button::ClickOn::Up;
const auto kDownClick = Button::ClickOn::Down;

// Clicks are listed in the order they happen. In HoldOneTapTheOther finger 2 lifts first, giving 2
// and then 1; in PunchLeftAndRightAlternately each of the four downs clicks at once, giving 1, 2,
// 2, 1, and the lifts add nothing.
INSTANTIATE_TEST_SUITE_P(
    Fingers, MultiTouchTest,
    ::testing::Values(
        // Menus: a click is a lift over the button the same finger went down on.
        MultiTouchCase{"HoldOneTapTheOther",
                       kUpClick,
                       {{1, kDown, kOnA}, {2, kDown, kOnB}, {2, kUp, kOnB}, {1, kUp, kOnA}},
                       {2, 1}},
        MultiTouchCase{"ALiftEndsOnlyItsOwnPress",
                       kUpClick,
                       {{1, kDown, kOnA}, {2, kDown, kOnB}, {1, kUp, kOnNothing}, {2, kUp, kOnB}},
                       {2}},
        MultiTouchCase{"AFingerLiftedOverTheOtherFingersButton",
                       kUpClick,
                       {{1, kDown, kOnA}, {2, kDown, kOnB}, {1, kMove, kOnB}, {1, kUp, kOnB}, {2, kUp, kOnB}},
                       {2}},
        MultiTouchCase{"TwoFingersOnOneButtonClickOnceEach",
                       kUpClick,
                       {{1, kDown, kOnA}, {2, kDown, kOnA}, {1, kUp, kOnA}, {2, kUp, kOnA}},
                       {1, 1}},
        MultiTouchCase{
            "TheMouseIsAPointerOfItsOwn",
            kUpClick,
            {{eng::kMousePointer, kDown, kOnA}, {3, kDown, kOnB}, {eng::kMousePointer, kUp, kOnA}, {3, kUp, kOnB}},
            {1, 2}},
        MultiTouchCase{"AnUpOfAFingerThatNeverWentDown", kUpClick, {{1, kDown, kOnA}, {2, kUp, kOnA}}, {}},
        // Punches: each thumb hits as it lands, the held one does not stop the other.
        MultiTouchCase{"PunchLeftAndRightAlternately",
                       kDownClick,
                       {{1, kDown, kOnA},
                        {2, kDown, kOnB},
                        {2, kUp, kOnB},
                        {2, kDown, kOnB},
                        {1, kUp, kOnA},
                        {1, kDown, kOnA},
                        {2, kUp, kOnB},
                        {1, kUp, kOnA}},
                       {1, 2, 2, 1}},
        MultiTouchCase{"APunchDoesNotLandAgainOnTheLift",
                       kDownClick,
                       {{1, kDown, kOnA}, {1, kMove, kOnNothing}, {1, kMove, kOnA}, {1, kUp, kOnA}},
                       {1}},
        MultiTouchCase{"APunchLandsOnlyWhereTheFingerGoesDown",
                       kDownClick,
                       {{1, kDown, kOnNothing}, {1, kMove, kOnA}, {1, kUp, kOnA}},
                       {}}),
    [](const ::testing::TestParamInfo<MultiTouchCase>& i) { return std::string(i.param.label); });

// Records, in its Update, how many clicks it had seen: what a battle controller sees in its frame.
class FrameWatcher : public eng::Component {
 public:
  // Points at the Clicker's own list and does not own it; it must be set before the first frame,
  // since Update reads it unchecked.
  const std::vector<int>* clicks = nullptr;
  std::vector<std::size_t> seenInUpdate;
  void Update() override { seenInUpdate.push_back(clicks->size()); }
};

TEST_F(TouchTest, AButtonThatClicksOnThePressClicksInTheFrameTheTouchArrives) {
  MakeButton("Left", kOnA, {150, 100}, 1, nullptr, kDownClick);
  MakeButton("Right", kOnB, {150, 100}, 2, nullptr, kDownClick);
  auto o = h.New("Watcher");
  auto* watcher = o->Add<FrameWatcher>();
  watcher->clicks = &clicker->clicks;
  h.Adopt(std::move(o));
  h.Frame();
  // The frame before lets the watcher run once on its own; clearing here leaves just the entry of
  // the frame under test.
  watcher->seenInUpdate.clear();

  // Both thumbs in one frame: each button under its own finger, before any Update of that frame.
  h.input.Pointer(Finger(kDown, 2, kOnB));
  h.input.Pointer(Finger(kDown, 1, kOnA));
  h.Frame();
  // The order is that of arrival: finger 2 landed on the right button first, so 2 comes before 1.
  EXPECT_EQ(clicker->clicks, (Ids{2, 1}));
  // One entry means one Update ran, and its value 2 means both clicks had been made by then.
  EXPECT_EQ(watcher->seenInUpdate, (std::vector<std::size_t>{2}));
  EXPECT_LT(vt::MustFind(*h.world, "Left")->Get<eng::Image>()->tint.r, 1) << "held, it looks pressed";
  h.input.Pointer(Finger(kUp, 1, kOnA));
  h.input.Pointer(Finger(kUp, 2, kOnB));
  h.Frame();
  EXPECT_EQ(TakeClicks(), (Ids{2, 1})) << "lifting clicks nothing more";
  EXPECT_EQ(vt::MustFind(*h.world, "Left")->Get<eng::Image>()->tint, (eng::Color{1, 1, 1, 1}));

  // A mouse tap (down and up in one frame), as automation's click sends it: one click.
  h.Down(kOnA);
  h.Up(kOnA);
  h.Frame();
  EXPECT_EQ(TakeClicks(), Ids{1});
}

TEST_F(TouchTest, AButtonLooksPressedUntilTheLastFingerOnItLifts) {
  Object* a = MakeButton("A", kOnA, {150, 100}, 1);
  // An untouched picture has a red tint of 1, so anything lower is the pressed look.
  auto pressed = [&] { return a->Get<eng::Image>()->tint.r < 1; };
  h.input.Pointer(Finger(kDown, 1, kOnA));
  h.input.Pointer(Finger(kDown, 2, kOnA));
  h.Frame();
  EXPECT_TRUE(pressed());
  h.input.Pointer(Finger(kUp, 1, kOnA));
  h.Frame();
  EXPECT_TRUE(pressed()) << "the other finger still holds it";
  h.input.Pointer(Finger(kUp, 2, kOnA));
  h.Frame();
  EXPECT_FALSE(pressed());
}

TEST_F(TouchTest, AFingerKeepsItsPressWhileObjectsElsewhereAreFreed) {
  // In a battle, effects come and go while a thumb rests on a button.
  MakeButton("A", kOnA, {150, 100}, 1);
  Object* spark = h.Picture("Spark", {0, 500}, {10, 10});
  h.input.Pointer(Finger(kDown, 1, kOnA));
  h.Frame();
  h.world->Destroy(spark);
  // The press on A is held through the frames in which Spark goes away, so clearing up after a
  // freed object must not drop presses on others.
  h.Frames(2);  // freed
  h.input.Pointer(Finger(kUp, 1, kOnA));
  h.Frame();
  EXPECT_EQ(TakeClicks(), Ids{1});
}

TEST_F(TouchTest, LosingTheFocusEndsEveryPressWithoutAClick) {
  Object* a = MakeButton("A", kOnA, {150, 100}, 1);
  MakeButton("B", kOnB, {150, 100}, 2);
  h.input.Pointer(Finger(kDown, 1, kOnA));
  h.input.Pointer(Finger(kDown, 2, kOnB));
  h.Frame();
  h.input.SetFocus(false);
  // No lift has been sent; the frame that sees the focus gone has to end both presses by itself.
  h.Frame();
  EXPECT_EQ(h.events.pressesHeld(), 0);
  EXPECT_EQ(a->Get<eng::Image>()->tint, (eng::Color{1, 1, 1, 1})) << "nothing stays pressed-looking";
  // The lifts come after the player is back: they belong to presses that ended.
  h.input.SetFocus(true);
  h.input.Pointer(Finger(kUp, 1, kOnA));
  h.input.Pointer(Finger(kUp, 2, kOnB));
  h.Frame();
  EXPECT_EQ(TakeClicks(), Ids{});
  EXPECT_EQ(TapAt(kOnA), Ids{1}) << "and the next tap works";
}

TEST_F(TouchTest, AButtonReadsFromItsSceneEntryWhenItClicks) {
  // Each non-empty setting brings its own leading comma, so the empty one leaves a valid entry and
  // shows the default. For the entries that do not load, clickOn is not compared.
  struct Case {
    const char* setting;  // the Button entry's extra settings
    bool loads;
    Button::ClickOn clickOn;
  };
  const Case cases[] = {
      {"", true, kUpClick},
      {R"(, "clickOn": "down")", true, kDownClick},
      {R"(, "clickOn": "up")", true, kUpClick},
      {R"(, "clickOn": "sideways")", false, kUpClick},
      {R"(, "clickOn": true)", false, kUpClick},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    std::string name = "Buttons" + std::to_string(n++);
    h.WriteScene(name, std::string(R"({"objects": [{"name": "Punch", "size": [100, 100], "components": [)") +
                           R"({"type": "Image", "sprite": null}, {"type": "Button")" + c.setting + "}]}]}");
    ASSERT_EQ(h.LoadScene(name), c.loads);
    if (!c.loads) {
      ASSERT_FALSE(h.loaderErrors().empty());
      // The message must name the setting at fault, not merely report a failed load.
      EXPECT_NE(h.loaderErrors().back().find("clickOn"), std::string::npos) << h.loaderErrors().back();
      continue;
    }
    EXPECT_EQ(vt::MustFind(*h.world, "Punch")->Get<Button>()->clickOn, c.clickOn);
  }
}

}  // namespace

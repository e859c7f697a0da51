// The game's keys and pointers: one table from keyboard keys and pad buttons to keys, what went down,
// is held or went up in a frame, the focus, and SDL's events turned into all of that (fingers with
// their own pointers, in canvas units the same way as the mouse).
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/sdl_input.h"

using eng::Input;
using eng::Key;
using eng::KeySource;
using eng::PointerEvent;
using eng::Vec2;

namespace {

// The keys the table tests loop over. A key missing from this list is skipped by them without any
// failure.
const Key kAllKeys[] = {Key::Back, Key::Left, Key::Right, Key::Up, Key::Space, Key::Enter};

// One key's three flags in a single frame, compared in one go so a test pins all of them. The
// tests fill it by position, so the order down, held, up must stay.
struct Keys {
  bool down, held, up;
  bool operator==(const Keys&) const = default;
};
// GoogleTest prints both sides of a failed EXPECT_EQ through this operator.
std::ostream& operator<<(std::ostream& os, const Keys& k) {
  return os << "{down " << k.down << ", held " << k.held << ", up " << k.up << "}";
}
// Reads the state as of the last BeginFrame; a change made since then does not show until the next
// one.
Keys State(const Input& in, Key k) { return {in.GetKeyDown(k), in.GetKey(k), in.GetKeyUp(k)}; }

TEST(KeyTable, MapsEveryPhysicalKeyTheGameAccepts) {
  struct Case {
    KeySource source;
    int code;
    Key key;
  };
  const Case cases[] = {
      {KeySource::Keyboard, SDLK_ESCAPE, Key::Back},
      {KeySource::Keyboard, SDLK_AC_BACK, Key::Back},
      {KeySource::Keyboard, SDLK_LEFT, Key::Left},
      {KeySource::Keyboard, SDLK_a, Key::Left},
      {KeySource::Keyboard, SDLK_RIGHT, Key::Right},
      {KeySource::Keyboard, SDLK_d, Key::Right},
      {KeySource::Keyboard, SDLK_UP, Key::Up},
      {KeySource::Keyboard, SDLK_w, Key::Up},
      {KeySource::Keyboard, SDLK_SPACE, Key::Space},
      {KeySource::Keyboard, SDLK_RETURN, Key::Enter},
      {KeySource::Keyboard, SDLK_KP_ENTER, Key::Enter},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_A, Key::Enter},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_B, Key::Back},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_X, Key::Space},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_Y, Key::Up},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_BACK, Key::Back},
      {KeySource::Pad, SDL_CONTROLLER_BUTTON_START, Key::Enter},
  };
  for (const Case& c : cases) {
    const eng::KeyBinding* b = eng::FindBinding(c.source, c.code);
    // Ends the test at the first missing row, because b is dereferenced right below.
    ASSERT_NE(b, nullptr) << "code " << c.code;
    EXPECT_EQ(b->key, c.key) << b->name;
    // What the table says is what the game sees.
    Input in;
    // Physical answers whether the code is bound to a key. The Input is new for each row, so the
    // press seen below can only come from this code and not from an earlier row with the same key.
    EXPECT_TRUE(in.Physical(c.source, c.code, true));
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(c.key)) << b->name;
  }
  // Keys the game has no use for are ignored, and so is a keycode read as a pad button.
  Input in;
  EXPECT_FALSE(in.Physical(KeySource::Keyboard, SDLK_z, true));
  // SDLK_a is bound as a keyboard key above, so this fails to match only because the lookup
  // compares the source as well as the code.
  EXPECT_FALSE(in.Physical(KeySource::Pad, SDLK_a, true));
  in.BeginFrame();
  for (Key k : kAllKeys) EXPECT_FALSE(in.GetKey(k));
}

TEST(KeyTable, EveryKeyHasAKeyboardKeyAPadButtonAndAName) {
  // The source is part of both set keys: a keyboard key and a pad button may share a number or a
  // name, but two rows of one source may not.
  std::set<std::pair<KeySource, int>> codes;
  std::set<std::pair<KeySource, std::string>> names;
  for (const eng::KeyBinding& b : eng::KeyBindings()) {
    EXPECT_TRUE(codes.insert({b.source, b.code}).second) << "two rows for " << b.name;
    EXPECT_TRUE(names.insert({b.source, b.name}).second) << "two rows named " << b.name;
    // Compares addresses, so looking up by name has to return this very row of the table and not a
    // copy or another row with equal contents.
    EXPECT_EQ(eng::FindBinding(b.source, std::string(b.name)), &b);
  }
  for (Key k : kAllKeys) {
    SCOPED_TRACE(eng::KeyName(k));
    bool keyboard = false, pad = false;
    // The conditional picks one of the two flags as the target of the assignment, so each matching
    // row marks its own source.
    for (const eng::KeyBinding& b : eng::KeyBindings())
      if (b.key == k) (b.source == KeySource::Keyboard ? keyboard : pad) = true;
    EXPECT_TRUE(keyboard);
    EXPECT_TRUE(pad);
    EXPECT_EQ(eng::KeyNamed(eng::KeyName(k)), k);
  }
  // An unknown name gives an empty optional instead of some default key.
  EXPECT_EQ(eng::KeyNamed("escape"), std::nullopt);
}

TEST(InputKeys, DownHeldAndUpFrameByFrame) {
  Input in;
  auto frame = [&] { in.BeginFrame(); };
  // Physical changes are gathered between frames and become visible at BeginFrame, which is why
  // each step here is a change, then a frame, then a check.
  in.Physical(KeySource::Keyboard, SDLK_LEFT, true);
  frame();
  EXPECT_EQ(State(in, Key::Left), (Keys{true, true, false}));
  frame();
  EXPECT_EQ(State(in, Key::Left), (Keys{false, true, false})) << "held, not down again";
  in.Physical(KeySource::Keyboard, SDLK_LEFT, false);
  frame();
  EXPECT_EQ(State(in, Key::Left), (Keys{false, false, true}));
  frame();
  EXPECT_EQ(State(in, Key::Left), (Keys{false, false, false}));

  // Pressed and let go between two frames: the frame still sees the press.
  in.Physical(KeySource::Keyboard, SDLK_SPACE, true);
  in.Physical(KeySource::Keyboard, SDLK_SPACE, false);
  frame();
  // Held is true as well, although the key is already up again, so code that only asks GetKey does
  // not miss a quick tap. The release is reported in this same frame and not repeated in the next.
  EXPECT_EQ(State(in, Key::Space), (Keys{true, true, true}));
  frame();
  EXPECT_EQ(State(in, Key::Space), (Keys{false, false, false}));
}

TEST(InputKeys, AKeyHeldTwiceIsLetGoWithTheLastHolder) {
  Input in;
  in.Physical(KeySource::Keyboard, SDLK_LEFT, true);
  in.BeginFrame();
  // The second holder arrives while the first still holds: down is reported again, though the key
  // never went up in between.
  in.Physical(KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  in.BeginFrame();
  EXPECT_EQ(State(in, Key::Left), (Keys{true, true, false})) << "a second press of the same key";
  in.Physical(KeySource::Keyboard, SDLK_LEFT, false);
  in.BeginFrame();
  EXPECT_EQ(State(in, Key::Left), (Keys{false, true, false})) << "the pad still holds it";
  in.Physical(KeySource::Keyboard, SDLK_LEFT, false);  // a stray release changes nothing
  // With the keyboard's hold already gone, this release takes away the last holder, and only now
  // does the key go up.
  in.Physical(KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  in.BeginFrame();
  EXPECT_EQ(State(in, Key::Left), (Keys{false, false, true}));
}

TEST(InputKeys, AutomationTapsLastOneFrameAndHoldsLastUntilLetGo) {
  Input in;
  // A tap needs no release call: the key is down and held for one frame, and its up comes by
  // itself in the next. A physical press and release between two frames shows all three at once
  // instead.
  in.PressKey(Key::Enter);
  in.BeginFrame();
  EXPECT_EQ(State(in, Key::Enter), (Keys{true, true, false}));
  in.BeginFrame();
  EXPECT_EQ(State(in, Key::Enter), (Keys{false, false, true}));

  in.HoldKey(Key::Space, true);
  in.BeginFrame();
  in.PressKey(Key::Space);  // a tap during a hold does not end the hold
  in.BeginFrame();
  // The first frame after the tap takes in its press; this second one is where a lone tap would go
  // up. The hold has to keep the key held through it.
  in.BeginFrame();
  EXPECT_EQ(State(in, Key::Space), (Keys{false, true, false}));
  in.HoldKey(Key::Space, false);
  in.BeginFrame();
  EXPECT_EQ(State(in, Key::Space), (Keys{false, false, true}));
}

TEST(InputFocus, LosingItIsSeenForOneFrameAndLetsGoOfEveryKey) {
  Input in;
  EXPECT_TRUE(in.HasFocus());
  in.Physical(KeySource::Keyboard, SDLK_UP, true);
  in.BeginFrame();
  in.SetFocus(false);
  in.SetFocus(false);  // the window loses the focus and is minimised: one loss
  in.BeginFrame();
  EXPECT_TRUE(in.FocusLost());
  EXPECT_FALSE(in.HasFocus());
  // The key goes up with the focus loss, with no release event of its own.
  EXPECT_EQ(State(in, Key::Up), (Keys{false, false, true}));
  in.BeginFrame();
  // FocusLost marks the change and lasts one frame, while HasFocus stays false until the focus
  // returns.
  EXPECT_FALSE(in.FocusLost());
  EXPECT_FALSE(in.HasFocus());
  in.Physical(KeySource::Keyboard, SDLK_UP, false);  // the release the system sends late
  in.SetFocus(true);
  in.BeginFrame();
  EXPECT_TRUE(in.FocusGained());
  EXPECT_TRUE(in.HasFocus());
  // The key was already let go when the focus went, so the late release must not produce a second
  // up.
  EXPECT_FALSE(in.GetKeyUp(Key::Up));
  // Lost and back within one frame: both are seen.
  in.SetFocus(false);
  in.SetFocus(true);
  in.BeginFrame();
  EXPECT_TRUE(in.FocusLost());
  EXPECT_TRUE(in.FocusGained());
  // HasFocus tells where things ended up, and the two flags above tell what happened on the way.
  EXPECT_TRUE(in.HasFocus());
}

// SDL's events, made by hand as the window would deliver them.
class SdlInputTest : public ::testing::Test {
 protected:
  // Mouse events carry points, not pixels, so 180, 320 is the middle of this window in the tests
  // below.
  SdlInputTest() { sdl.SetWindowGeometry(360, 640, 720, 1280); }  // a high-density window: 2 pixels a point

  // Plays the events as one frame: all of them are handled first, then a single BeginFrame makes
  // them visible. The result is a copy of that frame's pointer events, so it outlives the next
  // call.
  std::vector<PointerEvent> Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) sdl.Handle(e, input);
    input.BeginFrame();
    return input.pointerEvents();
  }
  // Within the fixture's tests a call to Key( means this builder, while Key::Left still names the
  // game's key type, since a name before :: is never looked up as a function.
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Pad(Uint32 type, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
  }
  // SDL_Event is a union, so the type decides which member has to be filled. Passing
  // SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's points.
  // SDL_MOUSE_TOUCHID as the touch device marks a finger SDL made from the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // All window events share one type; what happened is in the event's own field.
  static SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
  }
  static SDL_Event App(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

  // Both objects live through every Feed of a test, so a finger or key put down in one call is
  // still down in the next. GoogleTest builds a new fixture for each test.
  eng::SdlInput sdl;
  Input input;
};

TEST_F(SdlInputTest, KeysAndPadButtonsComeThroughTheTable) {
  Feed({Key(SDL_KEYDOWN, SDLK_a), Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)});
  EXPECT_TRUE(input.GetKeyDown(Key::Left));
  EXPECT_TRUE(input.BackPressed()) << "B is the back key";
  Feed({Key(SDL_KEYDOWN, SDLK_a, true)});
  EXPECT_FALSE(input.GetKeyDown(Key::Left)) << "a key's auto-repeat is no new press";
  EXPECT_TRUE(input.GetKey(Key::Left));
  // A single release is enough to bring the up, so the repeat above did not count as a second
  // holder.
  Feed({Key(SDL_KEYUP, SDLK_a), Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)});
  EXPECT_TRUE(input.GetKeyUp(Key::Left));
  EXPECT_TRUE(input.GetKeyUp(Key::Back));
}

TEST_F(SdlInputTest, FingersAndTheMouseLandOnTheCanvasAlike) {
  struct Case {
    float fx, fy;  // the point as a fraction of the window
    Vec2 canvas;
  };
  // The canvas is 720 by 1280 with its origin in the middle and y pointing up: x is (fx - 0.5) *
  // 720 and y is (0.5 - fy) * 1280. For 0.25, 0.75 that gives -180, -320.
  const Case cases[] = {{0.5f, 0.5f, {0, 0}}, {0, 0, {-360, 640}}, {1, 1, {360, -640}}, {0.25f, 0.75f, {-180, -320}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fx << "," << c.fy);
    // The fractions are chosen to give whole points, such as 90, 480 for 0.25, 0.75, so the casts
    // lose nothing.
    auto mouse = Feed({Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.fx * 360), static_cast<int>(c.fy * 640)),
                       Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(c.fx * 360), static_cast<int>(c.fy * 640))});
    // The finger is lifted in the same frame, which frees its number; that is why it can be
    // pointer 1 again in the next case.
    auto finger = Feed({Finger(SDL_FINGERDOWN, 5, c.fx, c.fy), Finger(SDL_FINGERUP, 5, c.fx, c.fy)});
    ASSERT_EQ(mouse.size(), 2u);
    ASSERT_EQ(finger.size(), 2u);
    for (const PointerEvent& e : {mouse[0], finger[0]}) {
      EXPECT_NEAR(e.position.x, c.canvas.x, 0.01);
      EXPECT_NEAR(e.position.y, c.canvas.y, 0.01);
    }
    EXPECT_EQ(mouse[0].pointer, eng::kMousePointer);
    EXPECT_EQ(finger[0].pointer, 1);
  }
  // A wider window letterboxes the canvas: its left edge is 140 pixels in.
  sdl.SetWindowGeometry(1000, 1280, 1000, 1280);
  // At 1280 high the canvas keeps scale 1 and takes 720 of the 1000 pixels, leaving (1000 - 720) /
  // 2 = 140 on each side.
  auto e = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 140, 0)});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NEAR(e[0].position.x, -360, 0.01);
}

TEST_F(SdlInputTest, EachFingerKeepsItsOwnPointerFromTouchToLift) {
  // The system's ids mean nothing to the game: fingers are 1, 2, … in the order they touch.
  auto events = Feed({Finger(SDL_FINGERDOWN, 40, 0.25f, 0.8f), Finger(SDL_FINGERDOWN, 7, 0.75f, 0.8f),
                      Finger(SDL_FINGERMOTION, 40, 0.3f, 0.8f), Finger(SDL_FINGERUP, 7, 0.75f, 0.8f)});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointer, 1);
  EXPECT_EQ(events[1].pointer, 2);
  EXPECT_EQ(events[2].pointer, 1);
  EXPECT_EQ(events[2].type, PointerEvent::Type::Move);
  EXPECT_EQ(events[3].pointer, 2);
  EXPECT_EQ(events[3].type, PointerEvent::Type::Up);
  // A new finger takes the number the lifted one left; the held one keeps its own.
  events = Feed({Finger(SDL_FINGERDOWN, 9, 0.75f, 0.8f), Finger(SDL_FINGERUP, 40, 0.3f, 0.8f)});
  ASSERT_EQ(events.size(), 2u);
  // Finger 9 lands before finger 40 lifts, so 1 is still taken and 9 gets the 2 that finger 7 gave
  // up.
  EXPECT_EQ(events[0].pointer, 2);
  EXPECT_EQ(events[1].pointer, 1);
  // Only finger 9 is left on the screen.
  EXPECT_EQ(sdl.fingersDown(), 1);
  // Moves and lifts of a finger the game never saw go nowhere.
  EXPECT_TRUE(Feed({Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f), Finger(SDL_FINGERUP, 99, 0.5f, 0.5f)}).empty());
}

TEST_F(SdlInputTest, TouchesAreNotDoubledByTheMouseSdlMakesOfThem) {
  auto events = Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_TOUCH_MOUSEID),
                      Mouse(SDL_MOUSEMOTION, 190, 320, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
                      Mouse(SDL_MOUSEBUTTONUP, 190, 320, SDL_TOUCH_MOUSEID)});
  // Five events go in and two come out: the three marked as made from a touch are dropped.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].pointer, 1);
  EXPECT_EQ(events[1].pointer, 1);
  // Nor the mouse by the touches SDL makes of it.
  events = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 180, 320), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].pointer, eng::kMousePointer);
  // The mouse moves the pointer only while its button is down.
  events = Feed({Mouse(SDL_MOUSEBUTTONUP, 180, 320), Mouse(SDL_MOUSEMOTION, 100, 100)});
  // The button is still down from the Feed before, so its release comes through; the motion after
  // it is dropped.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, PointerEvent::Type::Up);
}

TEST_F(SdlInputTest, TheWindowLosingTheFocusOrTheAppGoingAwayIsAFocusLoss) {
  struct Case {
    const char* label;
    // Whole events are stored, because the ways to lose and regain the focus differ in event type
    // as well as in content.
    SDL_Event lose, regain;
  };
  const Case cases[] = {
      {"focus", Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"background", App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Puts a finger down first, so the loss has something to forget.
    Feed({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    Feed({c.lose});
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.HasFocus());
    EXPECT_EQ(sdl.fingersDown(), 0) << "no lift will come for it";
    // The finger was forgotten with the focus, so its late lift is treated like that of an unknown
    // finger.
    EXPECT_TRUE(Feed({Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)}).empty());
    // Also prepares the next row: the fixture is shared, and a further loss counts only once the
    // focus is back.
    Feed({c.regain});
    EXPECT_TRUE(input.FocusGained());
    EXPECT_TRUE(input.HasFocus());
  }
}

}  // namespace

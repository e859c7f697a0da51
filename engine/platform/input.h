// Input of one frame: the game's keys (what went down, what is held, what went up), touches and mouse
// presses in canvas units with the pointer each belongs to, and the game losing or regaining the
// player's attention (the window's focus, the app going to the background).
//
// Every physical key and controller button reaches the game as one of the few `Key`s, through the
// one table below (KeyBindings): the keyboard's arrows and A/D/W, Space, Enter and Escape, Android's
// back key and a game controller's d-pad, face, shoulder and back/start buttons. Events queued
// between frames take effect when the next frame begins, in the order they came.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/math.h"

namespace eng {

enum class Key { Back, Left, Right, Up, Space, Enter };
inline constexpr int kKeyCount = 6;

// The automation name of a key ("back", "left", …) and back.
const char* KeyName(Key k);
std::optional<Key> KeyNamed(std::string_view name);

// Where a physical key comes from. Codes are SDL's: keycodes (SDLK_*) for the keyboard, game
// controller button numbers (SDL_CONTROLLER_BUTTON_*) for a pad.
enum class KeySource { Keyboard, Pad };

struct KeyBinding {
  KeySource source;
  int code;
  Key key;
  const char* name;  // what automation calls it (`pad NAME`); for the keyboard, the key's label
};

// The one table from physical keys and buttons to the game's keys.
std::span<const KeyBinding> KeyBindings();
const KeyBinding* FindBinding(KeySource source, int code);
const KeyBinding* FindBinding(KeySource source, std::string_view name);

// The mouse is pointer 0; fingers get ids from 1 up, each kept from the touch down to the lift.
inline constexpr int kMousePointer = 0;

struct PointerEvent {
  enum class Type { Down, Move, Up, Wheel } type;
  Vec2 position;  // canvas units, origin at the centre, y up
  int pointer = kMousePointer;
  float wheel = 0;
};

class Input {
 public:
  // True when the key went down in this frame.
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  // True while the key is held, including the frame it went down in (even if it was let go again
  // before the frame began).
  bool GetKey(Key k) const { return held_[Index(k)]; }
  // True when the key was let go in this frame.
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  // The device's back key (Escape on the desktop, the back button on Android, B on a pad).
  bool BackPressed() const { return GetKeyDown(Key::Back); }

  // The game has the player's attention: the window has the focus and the app is in the foreground.
  bool HasFocus() const { return focused_; }
  // The game lost it in this frame (the battle and the story pause on this); every held key and
  // touch ended with it, without clicking.
  bool FocusLost() const { return focusLost_; }
  bool FocusGained() const { return focusGained_; }

  // A physical key or button went down or up. False (and ignored) when the table does not know it.
  bool Physical(KeySource source, int code, bool down);
  // The game's key itself, as automation gives it: down for the next frame and up again at the one
  // after...
  void PressKey(Key k);
  // ... or held from the next frame until it is let go.
  void HoldKey(Key k, bool down);
  void Pointer(PointerEvent e) { nextPointer_.push_back(e); }
  // The window gained or lost the focus, or the app came back from or went to the background.
  void SetFocus(bool focused);

  // Moves the queued input into the frame that is starting.
  void BeginFrame();
  const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }

  // Whatever holds a key down: a physical key (its KeySource and code), or automation (one of the
  // two holders below, with code 0), which holds keys on its own: a tap never ends a hold.
  using Holder = std::pair<int, int>;
  static constexpr int kScriptHold = 100, kScriptTap = 101;
  struct Queued {
    enum class Kind { Key, Focus } kind;
    Key key;
    Holder holder;
    bool down;
  };
  // What waits for the next BeginFrame, in the order it came: what a replay records
  // (app/replay.h) and queues again through the calls above.
  const std::vector<Queued>& queuedKeys() const { return next_; }
  const std::vector<PointerEvent>& queuedPointers() const { return nextPointer_; }

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  void Hold(Key k, Holder h, bool down);

  std::array<bool, kKeyCount> down_{}, held_{}, up_{};
  std::set<std::pair<Holder, Key>> holders_;
  std::vector<Queued> next_;
  bool focused_ = true, focusLost_ = false, focusGained_ = false;
  std::vector<PointerEvent> pointer_, nextPointer_;
};

}  // namespace eng

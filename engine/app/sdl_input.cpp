/*
 * Feeds SDL events, one at a time through Handle, to the game's Input as key, pointer and focus
 * calls. Mouse and finger positions go through ToCanvas, which uses the sizes from the last
 * SetWindowGeometry call, so the geometry has to be current before events are handled. The state
 * of the mouse button and the finger table let a move or a lift through only after its press was
 * seen, and losing the focus empties both. A controller stays open from its added event until its
 * removed event or the destructor.
 */
#include "app/sdl_input.h"

#include <algorithm>

#include "platform/input.h"
#include "render/draw_list.h"

namespace eng {

// Closes the controllers still plugged in, so this object has to go before SDL's controller
// subsystem is shut down.
SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

// Both sizes are kept at 1 or more because ToCanvas divides by them.
void SdlInput::SetWindowGeometry(int windowW, int windowH, const Viewport& view) {
  windowW_ = std::max(1, windowW);
  windowH_ = std::max(1, windowH);
  view_ = view;
}

// Scales window coordinates to drawable pixels first, as the viewport works in those. With a
// window 360 wide and a drawable 720 wide, x = 90 becomes pixel 180.
Vec2 SdlInput::ToCanvas(float x, float y) const {
  float px = x * static_cast<float>(view_.width()) / static_cast<float>(windowW_);
  float py = y * static_cast<float>(view_.height()) / static_cast<float>(windowH_);
  return view_.ScreenToCanvas({px, py});
}

// Returns kMousePointer for an unknown finger when `create` is false; no finger is ever given that
// number, so it can mean "none".
int SdlInput::FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  auto key = std::make_pair(touch, finger);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  if (!create) return kMousePointer;
  // The lowest number no finger down has, so two thumbs are 1 and 2 however long the game runs.
  auto taken = [this](int n) {
    for (auto& [k, v] : fingers_)
      if (v == n) return true;
    return false;
  };
  int id = kMousePointer + 1;
  while (taken(id)) ++id;
  fingers_[key] = id;
  return id;
}

void SdlInput::FocusChanged(bool focused, Input& input) {
  if (!focused) {
    // No lift will come for what is held now; the event system ends those presses itself.
    mouseDown_ = false;
    // A finger still on the glass has no entry after this, so its later moves and lift are dropped
    // until it touches again.
    fingers_.clear();
  }
  input.SetFocus(focused);
}

void SdlInput::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key counts as one press, so the system's repeats are dropped.
      if (e.key.repeat) break;
      input.Physical(KeySource::Keyboard, e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, but in the removed event it is an instance id, so the
      // table is keyed by the instance id.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) break;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (controllers_.count(id))
        SDL_GameControllerClose(c);  // already open: SDL counts each opening
      else
        controllers_[id] = c;
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // Its buttons will never come up.
        for (const KeyBinding& b : KeyBindings())
          if (b.source == KeySource::Pad) input.Physical(KeySource::Pad, b.code, false);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      input.Physical(KeySource::Pad, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops a lift whose press was not seen or was ended by losing the focus.
      if (!down && !mouseDown_) break;
      mouseDown_ = down;
      input.Pointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                     ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), kMousePointer});
      break;
    }
    case SDL_MOUSEMOTION:
      // Hovering sends nothing: the mouse moves its pointer only while the left button is held.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.Pointer({PointerEvent::Type::Move, ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                     kMousePointer});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      // From SDL 2.26 the event carries its own position; before that the mouse's present position
      // stands in for it.
      int mx = e.wheel.mouseX, my = e.wheel.mouseY;
#else
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
#endif
      PointerEvent pe{PointerEvent::Type::Wheel, ToCanvas(static_cast<float>(mx), static_cast<float>(my)),
                      kMousePointer};
      pe.wheel = static_cast<float>(e.wheel.y);
      input.Pointer(pe);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int id = FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id == kMousePointer) break;  // a finger that went down while the game was away
      // Finger positions are fractions of the window.
      Vec2 p = ToCanvas(e.tfinger.x * static_cast<float>(windowW_), e.tfinger.y * static_cast<float>(windowH_));
      PointerEvent::Type type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                         : PointerEvent::Type::Move;
      input.Pointer({type, p, id});
      // Frees the finger's number once its lift is sent, so the next finger down may take it.
      if (type == PointerEvent::Type::Up) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        FocusChanged(false, input);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        FocusChanged(true, input);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      FocusChanged(false, input);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      FocusChanged(true, input);
      break;
    default:
      break;
  }
}

}  // namespace eng

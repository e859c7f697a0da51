// Turns SDL's input events into the game's Input: keyboard keys and game-controller buttons through
// the one key table (platform/input.h), the mouse and each finger into pointers in canvas units, and
// the window losing the focus or the app going to the background into a focus change.
//
// The mouse is pointer 0. Fingers are numbered from 1 in the order they touch, each keeping its
// number until it lifts, whatever ids the system gives them. The mouse events SDL makes up from
// touches are dropped (the touches already came as fingers), and so are the touches it makes up from
// the mouse.
#pragma once

#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "core/math.h"
#include "render/viewport.h"

namespace eng {

class Input;

class SdlInput {
 public:
  SdlInput() = default;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  // The window's size in screen coordinates and the viewport the frame is drawn with, in drawable
  // pixels (the two sizes differ on high density screens).
  void SetWindowGeometry(int windowW, int windowH, const Viewport& view);
  // The same for a drawable of pixelW × pixelH with no safe-area insets.
  void SetWindowGeometry(int windowW, int windowH, int pixelW, int pixelH) {
    SetWindowGeometry(windowW, windowH, Viewport(pixelW, pixelH));
  }
  // A point in window coordinates (from the top left, y down) in canvas units.
  Vec2 ToCanvas(float x, float y) const;

  // Feeds one event to the game's input. Events that are no input (quitting, resizing) are left to
  // the caller, who sees every event too.
  void Handle(const SDL_Event& e, Input& input);

  int controllersOpen() const { return static_cast<int>(controllers_.size()); }
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  int FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create);
  void FocusChanged(bool focused, Input& input);

  int windowW_ = 1, windowH_ = 1;
  Viewport view_;
  bool mouseDown_ = false;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace eng

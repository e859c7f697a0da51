/*
 * Turns events queued between frames into the state that one frame reads. Physical keys are looked
 * up in the binding table and join scripted keys and focus changes in a single queue. BeginFrame
 * replays that queue through Hold, which tracks who holds each key, and then derives the held
 * flags. Several holders can share a key, so letting one go does not release it while another
 * remains. Pointer events wait in a queue of their own.
 */
#include "platform/input.h"

#include <SDL.h>

namespace eng {

namespace {

constexpr std::pair<Key, const char*> kKeyNames[] = {{Key::Back, "back"}, {Key::Left, "left"},   {Key::Right, "right"},
                                                     {Key::Up, "up"},     {Key::Space, "space"}, {Key::Enter, "enter"}};
// Keeps the names in step with kKeyCount, which also sizes the per-frame flag arrays.
static_assert(std::size(kKeyNames) == kKeyCount);

// Pads follow the usual layout: confirm on A, back on B; the shoulders are the two fists.
constexpr KeyBinding kBindings[] = {
    {KeySource::Keyboard, SDLK_ESCAPE, Key::Back, "escape"},
    {KeySource::Keyboard, SDLK_AC_BACK, Key::Back, "android-back"},
    {KeySource::Keyboard, SDLK_LEFT, Key::Left, "left"},
    {KeySource::Keyboard, SDLK_a, Key::Left, "a"},
    {KeySource::Keyboard, SDLK_RIGHT, Key::Right, "right"},
    {KeySource::Keyboard, SDLK_d, Key::Right, "d"},
    {KeySource::Keyboard, SDLK_UP, Key::Up, "up"},
    {KeySource::Keyboard, SDLK_w, Key::Up, "w"},
    {KeySource::Keyboard, SDLK_SPACE, Key::Space, "space"},
    {KeySource::Keyboard, SDLK_RETURN, Key::Enter, "return"},
    {KeySource::Keyboard, SDLK_KP_ENTER, Key::Enter, "keypad-enter"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left, "dpad-left"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right, "dpad-right"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up, "dpad-up"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Left, "left-shoulder"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Right, "right-shoulder"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_A, Key::Enter, "a"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_B, Key::Back, "b"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_X, Key::Space, "x"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_Y, Key::Up, "y"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_BACK, Key::Back, "back"},
    {KeySource::Pad, SDL_CONTROLLER_BUTTON_START, Key::Enter, "start"},
};

}  // namespace

const char* KeyName(Key k) {
  for (auto& [key, name] : kKeyNames)
    if (key == k) return name;
  return "?";
}

std::optional<Key> KeyNamed(std::string_view name) {
  for (auto& [key, n] : kKeyNames)
    if (name == n) return key;
  return std::nullopt;
}

std::span<const KeyBinding> KeyBindings() { return kBindings; }

const KeyBinding* FindBinding(KeySource source, int code) {
  for (const KeyBinding& b : kBindings)
    if (b.source == source && b.code == code) return &b;
  return nullptr;
}

const KeyBinding* FindBinding(KeySource source, std::string_view name) {
  // The name alone is not enough: "a" is Left on the keyboard but Enter on a pad.
  for (const KeyBinding& b : kBindings)
    if (b.source == source && name == b.name) return &b;
  return nullptr;
}

bool Input::Physical(KeySource source, int code, bool down) {
  const KeyBinding* b = FindBinding(source, code);
  if (!b) return false;
  // Source and code together form the holder, so the left arrow and A hold Key::Left separately.
  next_.push_back({Queued::Kind::Key, b->key, {static_cast<int>(source), code}, down});
  return true;
}

void Input::PressKey(Key k) { next_.push_back({Queued::Kind::Key, k, {kScriptTap, 0}, true}); }

void Input::HoldKey(Key k, bool down) { next_.push_back({Queued::Kind::Key, k, {kScriptHold, 0}, down}); }

// The key and holder are fillers here; BeginFrame reads only the flag of a focus entry.
void Input::SetFocus(bool focused) { next_.push_back({Queued::Kind::Focus, Key::Back, {}, focused}); }

void Input::Hold(Key k, Holder h, bool down) {
  if (down) {
    // A repeated press by the same holder is already in the set and does not report the key as
    // down again.
    if (holders_.insert({h, k}).second) down_[Index(k)] = true;
    return;
  }
  // A release without a matching press is ignored, such as one that arrives after a focus loss
  // emptied the set.
  if (holders_.erase({h, k}) == 0) return;
  for (auto& held : holders_)
    if (held.second == k) return;
  up_[Index(k)] = true;
}

void Input::BeginFrame() {
  down_ = {};
  up_ = {};
  focusLost_ = focusGained_ = false;
  // Automation's taps of a key last one frame.
  std::vector<Queued> queue;
  // Last frame's taps are released ahead of the new input, so a key tapped again right away goes
  // up and down in this frame. The releases are collected first because Hold erases from the set
  // being walked here.
  for (auto& [h, k] : holders_)
    if (h.first == kScriptTap) queue.push_back({Queued::Kind::Key, k, h, false});
  queue.insert(queue.end(), next_.begin(), next_.end());
  next_.clear();
  for (const Queued& q : queue) {
    if (q.kind == Queued::Kind::Key) {
      Hold(q.key, q.holder, q.down);
      continue;
    }
    // Being told the current focus state again changes nothing.
    if (q.down == focused_) continue;
    focused_ = q.down;
    if (focused_) {
      focusGained_ = true;
      continue;
    }
    // Nothing that was held comes back held: the player let go of it somewhere else.
    focusLost_ = true;
    // The keys must be marked as up before the set that names them is cleared.
    for (auto& held : holders_) up_[Index(held.second)] = true;
    holders_.clear();
  }
  // Starting from the presses keeps a quick one visible: a key pressed and let go between two
  // frames has no holder left, yet reads as down, held and up in this frame.
  held_ = down_;
  for (auto& held : holders_) held_[Index(held.second)] = true;
  pointer_ = std::move(nextPointer_);
  nextPointer_.clear();
}

}  // namespace eng

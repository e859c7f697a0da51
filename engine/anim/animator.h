// Animators play clips made in scene files: keyed tracks of position, scale, alpha, colour, fill, the
// shown flag and the sprite of the animator's object or its children, with events that call a named
// handler at given times. The first clip is the state the animator plays; it restarts from the
// beginning whenever the object is shown and when Restart() is called.
//
// Normalised time is elapsed time over the clip's length and keeps growing past 1 after a clip that
// does not loop has ended, so "wait while normalisedTime < length" behaves as the game expects. A clip
// that has ended applies its last frame once and then leaves the properties to the code.
//
// A position track ("pos", "x", "y") may be relative: its keys are offsets from the object's
// placement, so one slide-in clip serves every spot a portrait can stand on. The placement is where
// the code put the object: the position found at the clip's first step after a (re)start, and again
// whenever the code moves the object while the clip plays. So "play X, then place X at (x, y)" and
// "place, then play" both slide in to (x, y), in the same frame or later, and restarting a clip
// half-way does not add its current offset to the placement. Absolute tracks own the property while
// the clip plays.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/easing.h"
#include "core/math.h"
#include "scene/call.h"
#include "scene/component.h"
#include "scene/registry.h"

namespace eng {

struct Sprite;

enum class TrackProperty { Position, X, Y, Scale, Alpha, Color, Fill, Shown, Sprite };

struct Keyframe {
  float time = 0;
  float v[4] = {0, 0, 0, 0};  // numbers: x, y (position/scale), a (alpha), r, g, b, a (colour)
  bool flag = false;
  const eng::Sprite* sprite = nullptr;
};

struct Track {
  Object* target = nullptr;
  TrackProperty property = TrackProperty::Alpha;
  Ease ease = Ease::Linear;
  bool relative = false;  // pos, x, y: keys are offsets from the placement
  std::vector<Keyframe> keys;
  // Relative tracks: the placement the offsets apply to, and the position the track last wrote; a
  // position different from that one was set by someone else and becomes the placement.
  Vec2 placement{};
  Vec2 written{};
  bool hasWritten = false;
};

struct AnimationEvent {
  float time = 0;
  Call call;
};

struct Clip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;
};

class Animator : public Component {
 public:
  static void Describe(ClassBuilder<Animator>& c);

  std::vector<Clip> clips;
  bool unscaled = false;
  float speed = 1;

  // Plays the current state again from its beginning (applied at the next animation step).
  void Restart();
  // Length in seconds of the current state; 0 without a clip.
  float currentLength() const;
  float normalizedTime() const;
  bool finished() const;

  void OnEnable() override;
  // Advances the clip by the frame's duration (scaled or not), applies it and fires its events.
  void Step(float scaledDelta, float unscaledDelta);

 private:
  void Apply(Clip& clip, float t);
  double elapsed_ = 0;  // double, so that whole frames add up exactly to event times
  bool applyPending_ = true;
  bool appliedEnd_ = false;
};

// Shows an object and plays its scene animation from the beginning: how a story or battle brings a
// prop, a portrait or a banner on ("play X"). Does nothing for null.
void PlayAnimation(Object* object);

void RegisterAnimationClasses(Registry& r);
// Advances every shown animator; installed as a phase hook of the world.
void StepAnimators(World& world);

}  // namespace eng

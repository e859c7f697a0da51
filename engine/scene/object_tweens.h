// Tweens of scene objects: the makers the game calls through World::tweens(), on top of the time
// layer's Tweens (time/tween.h), which knows an object only as the key its tweens die with.
//
//   world.tweens().LocalMoveX(GO_Eva, -230, 1).OnComplete([this] { CallbackMoveEnd(); });
//
// The world ends an object's tweens as soon as the object is destroyed, so their handlers never run
// then; asking for a tween of an object that is already destroyed (or of none) makes nothing and gives
// an invalid handle.
#pragma once

#include <functional>

#include "core/math.h"
#include "time/tween.h"

namespace eng {

class Object;

class ObjectTweens : public Tweens {
 public:
  using Tweens::Tweens;

  TweenRef LocalMove(Object* o, Vec3 to, float duration);
  TweenRef LocalMoveX(Object* o, float x, float duration);
  TweenRef Scale(Object* o, Vec3 to, float duration);
  // Any float of an object (an image's alpha, a slider's value), read once now. It ends with `owner`;
  // a null owner ties it to nothing.
  TweenRef Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
  // Shakes the local position around where it is now and returns it there at the end.
  // vibrato: shakes per second; randomness: degrees by which each shake may turn from the last.
  TweenRef Shake(Object* o, float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut);
};

}  // namespace eng

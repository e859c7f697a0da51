// Tweens: a value driven from its start to an end over a duration along an easing curve, in scaled
// or real time, with a completion handler. Time left over when a loop ends carries into the next loop,
// so a long frame does not make a looping tween drift.
//
//   world.tweens().LocalMoveX(GO_Eva, -230, 1).OnComplete([this] { CallbackMoveEnd(); });
//
// Tweens of an object are dropped when the object is destroyed; their handlers never run then.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/easing.h"
#include "core/math.h"

namespace eng {

class Object;
class Random;

enum class LoopType { Restart, Yoyo };

struct Tween {
  Object* target = nullptr;  // the tween dies with this object
  float duration = 0;
  double elapsed = 0;  // double: 24 frames of 1/60 s must add up to 0.4 s
  Ease ease = kDefaultEase;
  bool unscaled = false;
  int loops = 1;  // -1 loops for ever
  LoopType loopType = LoopType::Restart;
  int completedLoops = 0;
  bool paused = false;
  bool killed = false;
  bool finished = false;
  bool autoKill = true;  // false for tweens owned by a component, which replays them
  // Applies progress: the eased value and the raw fraction of the current loop.
  std::function<void(float eased, float raw)> apply;
  std::function<void()> onComplete;
};

// A handle to configure a tween right after making it.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(Tween* t) : t_(t) {}
  TweenRef& SetEase(Ease e);
  TweenRef& SetUnscaled(bool unscaled = true);
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenRef& OnComplete(std::function<void()> fn);
  TweenRef& SetAutoKill(bool autoKill);
  void Pause();
  void Play();
  void Kill();
  bool valid() const { return t_ != nullptr; }
  Tween* get() const { return t_; }

 private:
  Tween* t_ = nullptr;
};

class Tweens {
 public:
  explicit Tweens(Random& visualRandom) : random_(visualRandom) {}

  TweenRef LocalMove(Object* o, Vec3 to, float duration);
  TweenRef LocalMoveX(Object* o, float x, float duration);
  TweenRef Scale(Object* o, Vec3 to, float duration);
  // Any float of an object (an image's alpha, a slider's value), read once now.
  TweenRef Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
  // Shakes the local position around where it is now and returns it there at the end.
  // vibrato: shakes per second; randomness: degrees by which each shake may turn from the last.
  TweenRef Shake(Object* o, float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut);

  void Advance(float scaledDelta, float unscaledDelta);
  void KillTarget(const Object* o);
  std::size_t ActiveCount() const;

 private:
  TweenRef Add(std::unique_ptr<Tween> t);
  TweenRef Make(Object* target, float duration, std::function<void(float eased, float raw)> apply);
  Random& random_;
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace eng

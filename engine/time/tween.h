// Tweens: a value driven from its start to an end over a duration along an easing curve, in scaled
// or real time, with a completion handler. Time left over when a loop ends carries into the next loop,
// so a long frame does not make a looping tween drift.
//
//   world.tweens().LocalMoveX(GO_Eva, -230, 1).OnComplete([this] { CallbackMoveEnd(); });
//
// This layer drives values through get and set functions and knows what it drives only as an opaque
// key: KillTarget(key) ends every tween of that key. The makers for objects (LocalMove, Scale, Shake
// and the others) are in scene/object_tweens.h, which World::tweens() returns; tweens of an object end
// when the object is destroyed, and their handlers never run then.
//
// A TweenRef names a tween by its slot and the generation of that slot, never by address: once the
// tween ends (completed, killed, or its object destroyed) the handle is invalid and everything it is
// asked to do is a harmless no-op, even after the slot holds a newer tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/easing.h"
#include "core/math.h"

namespace eng {

class Random;

enum class LoopType { Restart, Yoyo };

// What a tween drives, as far as this layer cares: a key to end its tweens by. Null for none.
using TweenKey = const void*;

struct Tween {
  TweenKey target = nullptr;  // KillTarget(target) ends the tween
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
  bool autoKill = true;  // false for tweens owned by a component, which keeps them after they finish
  // Applies progress: the eased value and the raw fraction of the current loop.
  std::function<void(float eased, float raw)> apply;
  std::function<void()> onComplete;
};

namespace detail {
struct TweenPool;
}

// A handle to configure and control a tween. Copies are cheap; keeping one is safe.
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef& SetEase(Ease e);
  TweenRef& SetUnscaled(bool unscaled = true);
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenRef& OnComplete(std::function<void()> fn);
  TweenRef& SetAutoKill(bool autoKill);
  void Pause();
  void Play();
  void Kill();
  // True while the tween exists: not killed, and not finished unless it is kept (SetAutoKill(false)).
  bool valid() const;
  // Valid, not paused and not finished.
  bool isPlaying() const;
  // The tween while it is valid, else null. Use it at once; do not keep the pointer.
  Tween* get() const;

 private:
  friend class Tweens;
  TweenRef(std::weak_ptr<detail::TweenPool> pool, std::uint32_t slot, std::uint32_t generation)
      : pool_(std::move(pool)), slot_(slot), generation_(generation) {}
  std::weak_ptr<detail::TweenPool> pool_;  // expires with the Tweens that made it
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Every tween of one world, advanced in the order they were made, so that of two tweens of the same
// value the newer one has the last word.
class Tweens {
 public:
  // `visualRandom` picks the directions of shakes.
  explicit Tweens(Random& visualRandom);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // A tween of anything: `apply` gets the eased value and the raw fraction of the current loop.
  TweenRef Add(TweenKey target, float duration, std::function<void(float eased, float raw)> apply);
  // A float read once now through `get`, then written through `set` every frame.
  TweenRef Float(TweenKey target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
  // The same for a vector, every axis along the same curve.
  TweenRef Vector(TweenKey target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
  // Shakes a position around where `get` says it is now and brings it back there at the end; z stays.
  // vibrato: shakes per second; randomness: degrees by which each shake may turn from the last.
  TweenRef Shake(TweenKey target, std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                 float strength, int vibrato, float randomness, bool snapping, bool fadeOut);

  void Advance(float scaledDelta, float unscaledDelta);
  // Ends every tween of the key; their handlers never run. A null key is ignored.
  void KillTarget(TweenKey target);
  std::size_t ActiveCount() const;

 private:
  TweenRef Emplace(std::unique_ptr<Tween> t);
  void Sweep();
  Random& random_;
  std::shared_ptr<detail::TweenPool> pool_;
};

}  // namespace eng

#pragma once

#include "core/easing.h"
#include "core/math.h"
#include "scene/component.h"
#include "scene/registry.h"
#include "time/tween.h"

namespace eng {

// A tween set up in the scene (the enemy's breathing scale and sway), which starts by itself and can
// be paused and played again from where it stood.
class TweenAnimation : public Component {
 public:
  static void Describe(ClassBuilder<TweenAnimation>& c);

  enum class Kind { Move, Scale } kind = Kind::Scale;
  Vec3 to{1, 1, 1};
  bool relative = false;
  float duration = 1;
  Ease ease = Ease::InOutSine;
  int loops = -1;
  bool yoyo = true;
  bool autoplay = true;
  bool unscaled = false;

  void Start() override;
  void OnDestroy() override;
  void Play();
  void Pause();
  bool isPlaying() const;

 private:
  void Create();
  // A handle, not a pointer: the tween is freed with its object, possibly before OnDestroy runs.
  TweenRef tween_;
};

}  // namespace eng

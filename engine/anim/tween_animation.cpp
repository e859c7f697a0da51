/*
 * Builds one tween from scene settings and keeps a handle to it, through which Play, Pause and
 * isPlaying act. The tween is made on first need, by Start or by an earlier Play, and whichever
 * comes second finds the handle valid and reuses it.
 */
#include "anim/tween_animation.h"

#include <nlohmann/json.hpp>

#include "scene/object.h"
#include "scene/settings.h"
#include "scene/world.h"

namespace eng {

namespace {
void ConfigureTweenAnimation(TweenAnimation& t, Settings& s) {
  // Must be read before "to", because the handling of a two-number "to" depends on the kind.
  s.ReadChoice("kind", t.kind, {{"move", TweenAnimation::Kind::Move}, {"scale", TweenAnimation::Kind::Scale}});
  if (const auto* to = s.Find("to")) {
    Vec3 v = t.to;
    if (s.ReadFloats("to", &v.x, 3, "[x, y] or [x, y, z]")) {
      // A scale given as [x, y] leaves depth alone.
      if (to->is_array() && to->size() == 2 && t.kind == TweenAnimation::Kind::Scale) v.z = 1;
      t.to = v;
    }
  }
  s.Read("relative", t.relative);
  s.Read("duration", t.duration);
  s.ReadEase("ease", t.ease);
  s.Read("loops", t.loops);
  s.ReadChoice("loopType", t.yoyo, {{"yoyo", true}, {"restart", false}});
  s.Read("autoplay", t.autoplay);
  s.Read("unscaled", t.unscaled);
}
}  // namespace

void TweenAnimation::Describe(ClassBuilder<TweenAnimation>& c) {
  c.Configure(&ConfigureTweenAnimation);
  VD_HANDLER(c, Play);
  VD_HANDLER(c, Pause);
}

void TweenAnimation::Create() {
  Object* o = object();
  TweenRef ref;
  if (kind == Kind::Move) {
    // A relative target is fixed here, from where the object stands at creation: at (10, 0, 0)
    // with to (5, 0, 0) it is (15, 0, 0). Scale ignores the flag.
    Vec3 target = relative ? o->localPosition() + to : to;
    ref = world().tweens().LocalMove(o, target, duration);
  } else {
    ref = world().tweens().Scale(o, to, duration);
  }
  ref.SetEase(ease).SetLoops(loops, yoyo ? LoopType::Yoyo : LoopType::Restart).SetUnscaled(unscaled).SetAutoKill(false);
  tween_ = ref;
  if (!autoplay) tween_.Pause();
}

void TweenAnimation::Start() {
  // If Play already made the tween, creating another here would replace the handle and, without
  // autoplay, pause it.
  if (!tween_.valid()) Create();
}

void TweenAnimation::OnDestroy() { tween_ = {}; }

void TweenAnimation::Play() {
  if (!tween_.valid()) Create();
  // Needed even right after Create, which leaves the tween paused when autoplay is off.
  tween_.Play();
}

void TweenAnimation::Pause() { tween_.Pause(); }

bool TweenAnimation::isPlaying() const { return tween_.isPlaying(); }

}  // namespace eng

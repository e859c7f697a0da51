#include "anim/tween_animation.h"

#include <nlohmann/json.hpp>

#include "scene/object.h"
#include "scene/world.h"

namespace eng {

using json = nlohmann::json;

namespace {
std::string ConfigureTweenAnimation(TweenAnimation& t, const json& j, const RefResolver&) {
  std::string kind = j.value("kind", "scale");
  if (kind == "move")
    t.kind = TweenAnimation::Kind::Move;
  else if (kind == "scale")
    t.kind = TweenAnimation::Kind::Scale;
  else
    return "'kind' is move or scale";
  if (j.contains("to") && !JsonFloats(j["to"], &t.to.x, 3)) return "'to' expects [x, y]";
  if (j.contains("to") && j["to"].is_array() && j["to"].size() == 2 && t.kind == TweenAnimation::Kind::Scale)
    t.to.z = 1;
  t.relative = j.value("relative", false);
  t.duration = j.value("duration", 1.0f);
  t.loops = j.value("loops", -1);
  t.yoyo = j.value("loopType", std::string("yoyo")) == "yoyo";
  t.autoplay = j.value("autoplay", true);
  t.unscaled = j.value("unscaled", false);
  if (j.contains("ease")) {
    auto e = ParseEase(j["ease"].get<std::string>());
    if (!e) return "unknown ease";
    t.ease = *e;
  }
  return "";
}
}  // namespace

void TweenAnimation::Describe(ClassBuilder<TweenAnimation>& c) {
  c.Configure(&ConfigureTweenAnimation).Handler("Play", &TweenAnimation::Play).Handler("Pause", &TweenAnimation::Pause);
}

void TweenAnimation::Create() {
  Object* o = object();
  TweenRef ref;
  if (kind == Kind::Move) {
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
  if (!tween_.valid()) Create();
}

void TweenAnimation::OnDestroy() { tween_ = {}; }

void TweenAnimation::Play() {
  if (!tween_.valid()) Create();
  tween_.Play();
}

void TweenAnimation::Pause() { tween_.Pause(); }

bool TweenAnimation::isPlaying() const { return tween_.isPlaying(); }

}  // namespace eng

#include "anim/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "anim/tween_animation.h"
#include "platform/resources.h"
#include "scene/graphic.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/image.h"

namespace eng {

using json = nlohmann::json;

namespace {

bool ParseProperty(const std::string& s, TrackProperty& out) {
  static const std::pair<const char*, TrackProperty> names[] = {
      {"pos", TrackProperty::Position}, {"x", TrackProperty::X},         {"y", TrackProperty::Y},
      {"scale", TrackProperty::Scale},  {"alpha", TrackProperty::Alpha}, {"color", TrackProperty::Color},
      {"fill", TrackProperty::Fill},    {"shown", TrackProperty::Shown}, {"sprite", TrackProperty::Sprite},
  };
  for (auto& [n, p] : names)
    if (s == n) {
      out = p;
      return true;
    }
  return false;
}

std::string ReadKey(World& world, TrackProperty prop, const json& k, Keyframe& key) {
  if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return "a key is [time, value]";
  key.time = k[0].get<float>();
  const json& v = k[1];
  switch (prop) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
      if (v.is_number()) {
        key.v[0] = key.v[1] = v.get<float>();
        return "";
      }
      return JsonFloats(v, key.v, 2) ? "" : "expects [x, y]";
    case TrackProperty::X:
    case TrackProperty::Y:
    case TrackProperty::Alpha:
    case TrackProperty::Fill:
      if (!v.is_number()) return "expects a number";
      key.v[0] = v.get<float>();
      return "";
    case TrackProperty::Color:
      key.v[3] = 1;
      return JsonFloats(v, key.v, 4) ? "" : "expects [r, g, b, a]";
    case TrackProperty::Shown:
      if (!v.is_boolean()) return "expects true or false";
      key.flag = v.get<bool>();
      return "";
    case TrackProperty::Sprite:
      if (!v.is_string()) return "expects a resource path";
      key.sprite = world.resources().LoadSprite(v.get<std::string>());
      return "";
  }
  return "";
}

std::string ConfigureAnimator(Animator& a, const json& j, const RefResolver& r) {
  if (j.contains("unscaled")) a.unscaled = j["unscaled"].get<bool>();
  if (j.contains("speed")) a.speed = j["speed"].get<float>();
  if (!j.contains("clips") || !j["clips"].is_array()) return "an animator needs \"clips\": [...]";
  for (const json& cj : j["clips"]) {
    Clip clip;
    clip.name = cj.value("name", "");
    clip.length = cj.value("length", 1.0f);
    clip.loop = cj.value("loop", false);
    if (clip.length <= 0) return "clip '" + clip.name + "': length must be above 0";
    for (const json& tj : cj.value("tracks", json::array())) {
      Track t;
      std::string targetPath = tj.value("target", "");
      // Track targets are relative to the animator's own object.
      t.target = targetPath.empty() ? a.object() : a.object()->Find(targetPath);
      if (!t.target) return "clip '" + clip.name + "': no child '" + targetPath + "'";
      if (!ParseProperty(tj.value("prop", ""), t.property))
        return "clip '" + clip.name + "': unknown property '" + tj.value("prop", "") + "'";
      if (tj.contains("ease")) {
        auto e = ParseEase(tj["ease"].get<std::string>());
        if (!e) return "clip '" + clip.name + "': unknown ease";
        t.ease = *e;
      }
      for (const json& k : tj.value("keys", json::array())) {
        Keyframe key;
        std::string err = ReadKey(a.world(), t.property, k, key);
        if (!err.empty()) return "clip '" + clip.name + "', " + tj.value("prop", "") + ": " + err;
        t.keys.push_back(key);
      }
      if (t.keys.empty()) return "clip '" + clip.name + "': a track without keys";
      clip.tracks.push_back(std::move(t));
    }
    for (const json& ej : cj.value("events", json::array())) {
      AnimationEvent ev;
      ev.time = ej.value("time", 0.0f);
      std::vector<Call> calls;
      std::string err = BindCalls(calls, ej, r);
      if (!err.empty()) return "clip '" + clip.name + "' event: " + err;
      ev.call = calls.front();
      clip.events.push_back(ev);
    }
    a.clips.push_back(std::move(clip));
  }
  return "";
}

}  // namespace

void Animator::Describe(ClassBuilder<Animator>& c) { c.Configure(&ConfigureAnimator); }

void Animator::Restart() {
  elapsed_ = 0;
  applyPending_ = true;
  appliedEnd_ = false;
}

void Animator::OnEnable() { Restart(); }

float Animator::currentLength() const { return clips.empty() ? 0 : clips.front().length / (speed > 0 ? speed : 1); }

float Animator::normalizedTime() const {
  if (clips.empty()) return 0;
  return static_cast<float>(elapsed_ / clips.front().length);
}

bool Animator::finished() const {
  return !clips.empty() && !clips.front().loop && elapsed_ + 1e-6 >= clips.front().length;
}

void Animator::Step(float scaledDelta, float unscaledDelta) {
  if (clips.empty()) return;
  const Clip& clip = clips.front();
  bool fresh = applyPending_;
  applyPending_ = false;
  // Times are nudged by a hair so that whole frames reach an event placed on a frame boundary.
  float before = static_cast<float>(elapsed_ + 1e-6);
  elapsed_ += static_cast<double>((unscaled ? unscaledDelta : scaledDelta) * speed);
  float after = static_cast<float>(elapsed_ + 1e-6);
  if (fresh) before = 0;

  if (!clip.loop && before >= clip.length && !fresh) {
    if (!appliedEnd_) {
      Apply(clip, clip.length);
      appliedEnd_ = true;
    }
    return;
  }
  float t = clip.loop ? std::fmod(after, clip.length) : std::min(after, clip.length);
  Apply(clip, t);
  if (!clip.loop && after >= clip.length) appliedEnd_ = true;

  // Events whose time was passed in this step, in order; a looping clip fires them once per lap.
  std::vector<const AnimationEvent*> due;
  auto collect = [&](float from, float to, bool includeFrom) {
    for (const auto& ev : clip.events)
      if ((includeFrom ? ev.time >= from : ev.time > from) && ev.time <= to) due.push_back(&ev);
  };
  if (clip.loop) {
    double lapBefore = std::floor(before / clip.length), lapAfter = std::floor(after / clip.length);
    float from = before - static_cast<float>(lapBefore) * clip.length;
    if (lapBefore == lapAfter) {
      collect(from, after - static_cast<float>(lapAfter) * clip.length, fresh);
    } else {
      collect(from, clip.length, fresh);
      for (double lap = lapBefore + 1; lap < lapAfter; ++lap) collect(0, clip.length, true);
      collect(0, after - static_cast<float>(lapAfter) * clip.length, true);
    }
  } else {
    collect(before, std::min(after, clip.length), fresh);
  }
  for (const AnimationEvent* ev : due) ev->call.Invoke();
}

void Animator::Apply(const Clip& clip, float t) {
  for (const Track& track : clip.tracks) {
    if (!track.target || track.target->isDestroyed()) continue;
    const auto& keys = track.keys;
    // The pair of keys around t.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const Keyframe& a = keys[i];
    const Keyframe& b = i + 1 < keys.size() ? keys[i + 1] : keys[i];
    float f = 0;
    if (&a != &b && b.time > a.time && t > a.time) f = Evaluate(track.ease, Clamp01((t - a.time) / (b.time - a.time)));
    auto mix = [&](int k) { return Lerp(a.v[k], b.v[k], f); };
    Object* o = track.target;
    switch (track.property) {
      case TrackProperty::Position: {
        Vec3 p = o->localPosition();
        o->SetLocalPosition({mix(0), mix(1), p.z});
        break;
      }
      case TrackProperty::X: {
        Vec3 p = o->localPosition();
        p.x = mix(0);
        o->SetLocalPosition(p);
        break;
      }
      case TrackProperty::Y: {
        Vec3 p = o->localPosition();
        p.y = mix(0);
        o->SetLocalPosition(p);
        break;
      }
      case TrackProperty::Scale: {
        Vec3 s = o->localScale();
        o->SetLocalScale({mix(0), mix(1), s.z});
        break;
      }
      case TrackProperty::Alpha:
        if (Graphic* g = FirstGraphic(*o); g && g->colorTarget()) g->colorTarget()->a = mix(0);
        break;
      case TrackProperty::Color:
        if (Graphic* g = FirstGraphic(*o); g && g->colorTarget()) *g->colorTarget() = {mix(0), mix(1), mix(2), mix(3)};
        break;
      case TrackProperty::Fill:
        if (Image* img = o->Get<Image>()) img->fillAmount = mix(0);
        break;
      case TrackProperty::Shown:
        // The animator's own object stays shown: hiding it would stop the clip itself.
        if (o != object()) o->SetActive(a.flag);
        break;
      case TrackProperty::Sprite:
        if (Image* img = o->Get<Image>()) img->sprite = a.sprite;
        break;
    }
  }
}

void StepAnimators(World& world) {
  const Clock& clock = world.clock();
  for (Animator* a : world.EnabledOfType<Animator>()) a->Step(clock.deltaTime, clock.unscaledDeltaTime);
}

void RegisterAnimationClasses(Registry& r) {
  r.Register<Animator>("Animator");
  r.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace eng

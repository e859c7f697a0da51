/*
 * Turns the "clips" settings of a scene object into tracks and events, and plays the first clip
 * frame by frame. Loading checks every key against its track's property and drops incomplete
 * tracks, so playback can read keys without testing them again. StepAnimators hands each enabled
 * animator the frame's durations; Step advances the elapsed time, has Apply write the tracked
 * values, and then fires the events passed. Restart only resets flags and time, so its effect
 * shows at the next step. Relative tracks carry their own state between steps to tell their own
 * writes from moves made elsewhere.
 */
#include "anim/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "anim/tween_animation.h"
#include "platform/resources.h"
#include "scene/graphic.h"
#include "scene/json_lines.h"
#include "scene/object.h"
#include "scene/settings.h"
#include "scene/world.h"
#include "ui/image.h"

namespace eng {

using json = nlohmann::json;

namespace {

// Matches the whole name, case included. On no match it leaves out untouched, so the caller must
// rely on the returned flag and not on the property.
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

// Reads one key, [time, value], of a track; false (with the mistake recorded) when it is not one.
bool ReadKey(Settings& track, TrackProperty prop, const json& k, const std::string& at, Keyframe& key) {
  if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
    track.ErrorAt(at, "a key is [time, value]");
    return false;
  }
  key.time = k[0].get<float>();
  const json& v = k[1];
  const std::string valueAt = PointerJoin(at, 1);
  // Returns false so that it can end a return expression: the error is recorded only when the read
  // before the || has failed.
  auto fail = [&](const char* expects) {
    track.ErrorAt(valueAt, std::string("expects ") + expects);
    return false;
  };
  switch (prop) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
      if (v.is_number()) {
        // A single number serves both axes: a scale key of 2 means [2, 2].
        key.v[0] = key.v[1] = v.get<float>();
        return true;
      }
      return JsonFloats(v, key.v, 2) || fail("[x, y]");
    case TrackProperty::X:
    case TrackProperty::Y:
    case TrackProperty::Alpha:
    case TrackProperty::Fill:
      if (!v.is_number()) return fail("a number");
      key.v[0] = v.get<float>();
      return true;
    case TrackProperty::Color:
      // Set before the array is read, so a colour stays opaque unless the read supplies an alpha.
      key.v[3] = 1;
      return JsonFloats(v, key.v, 4) || fail("[r, g, b, a]");
    case TrackProperty::Shown:
      if (!v.is_boolean()) return fail("true or false");
      key.flag = v.get<bool>();
      return true;
    case TrackProperty::Sprite:
      key.sprite = track.Picture(v, valueAt);
      // A picture that gives no sprite drops this key alone; the track keeps its others.
      return key.sprite != nullptr;
  }
  return false;
}

bool IsPlacement(TrackProperty p) {
  return p == TrackProperty::Position || p == TrackProperty::X || p == TrackProperty::Y;
}

void ReadTrack(Animator& a, Settings& tj, Clip& clip) {
  Track t;
  std::string targetPath;
  tj.Read("target", targetPath);
  // Track targets are relative to the animator's own object.
  t.target = targetPath.empty() ? a.object() : a.object()->Find(targetPath);
  if (!t.target) tj.Error("target", "no child '" + targetPath + "'");
  std::string prop;
  if (!tj.Read("prop", prop) && !tj.Has("prop")) tj.Error("a track needs \"prop\"");
  bool known = !prop.empty() && ParseProperty(prop, t.property);
  if (!prop.empty() && !known) tj.Error("prop", "unknown property '" + prop + "'");
  tj.ReadEase("ease", t.ease);
  if (tj.Read("relative", t.relative) && t.relative && known && !IsPlacement(t.property))
    tj.Error("relative", "only pos, x and y tracks can be relative");
  const json* keys = tj.Find("keys");
  // An empty list is refused too, because Apply reads the first key of a track without checking
  // that there is one.
  if (!keys || !keys->is_array() || keys->empty()) {
    const char* message = "a track needs \"keys\": [[time, value], …]";
    if (keys)
      tj.Error("keys", message);
    else
      tj.Error(message);
  } else if (known) {
    // Keys are read only for a known property, since the property decides what shape a value must
    // have. A bad key is left out and reading goes on, so one load can report several mistakes.
    for (std::size_t i = 0; i < keys->size(); ++i) {
      Keyframe key;
      if (ReadKey(tj, t.property, (*keys)[i], PointerJoin(tj.PointerOf("keys"), i), key)) t.keys.push_back(key);
    }
  }
  // Apply depends on this test: a stored track had a target when loaded, has a property and holds
  // at least one key.
  if (t.target && known && !t.keys.empty()) clip.tracks.push_back(std::move(t));
}

void ReadEvent(Settings& ej, Clip& clip) {
  AnimationEvent ev;
  if (!ej.Read("time", ev.time) && !ej.Has("time")) ej.Error("an event needs a \"time\"");
  // The rest is a call as a button's: "call", "arg", "target".
  json call = json::object();
  for (const char* k : {"call", "arg", "target"})
    if (const json* v = ej.Find(k)) call[k] = *v;
  std::vector<Call> calls;
  // The three fields are copied into an object of their own so that events bind through the same
  // routine as other calls. An event that fails to bind is reported and left out, and the clip
  // stays.
  std::string err = BindCalls(calls, call, ej.refs());
  if (!err.empty()) {
    ej.Error("clip '" + clip.name + "' event: " + err);
    return;
  }
  ev.call = calls.front();
  clip.events.push_back(ev);
}

void ConfigureAnimator(Animator& a, Settings& s) {
  s.Read("unscaled", a.unscaled);
  s.Read("speed", a.speed);
  // An override may change just the speed or the time source; without "clips" it returns here and
  // keeps the clips already loaded.
  if (!s.Has("clips")) {
    if (!s.isOverride()) s.Error("an animator needs \"clips\": [...]");
    return;
  }
  // An override that names clips replaces them all.
  a.clips.clear();
  for (Settings& cj : s.Objects("clips", "a clip")) {
    Clip clip;
    cj.Read("name", clip.name);
    cj.Read("length", clip.length);
    cj.Read("loop", clip.loop);
    if (clip.length <= 0) cj.Error("length", "clip '" + clip.name + "': length must be above 0");
    for (Settings& tj : cj.Objects("tracks", "a track")) ReadTrack(a, tj, clip);
    for (Settings& ej : cj.Objects("events", "an event")) ReadEvent(ej, clip);
    // Step divides by the length and takes remainders of it, so a clip with no positive length
    // must not be stored. Order matters as well: the first clip stored is the one played.
    if (clip.length > 0) a.clips.push_back(std::move(clip));
  }
}

}  // namespace

void Animator::Describe(ClassBuilder<Animator>& c) { c.Configure(&ConfigureAnimator); }

// The tracks' placement and written positions are left alone on purpose: they are how a relative
// track restarted half-way still knows where its object belongs.
void Animator::Restart() {
  elapsed_ = 0;
  applyPending_ = true;
  appliedEnd_ = false;
}

void Animator::OnEnable() { Restart(); }

// Real seconds, unlike elapsed_, which counts clip time with speed already applied. A clip of 2 at
// speed 2 gives 1; a speed of zero or below counts as 1.
float Animator::currentLength() const { return clips.empty() ? 0 : clips.front().length / (speed > 0 ? speed : 1); }

float Animator::normalizedTime() const {
  if (clips.empty()) return 0;
  return static_cast<float>(elapsed_ / clips.front().length);
}

bool Animator::finished() const {
  // Uses the same small nudge as Step, so both agree on the frame in which the clip ends. A
  // looping clip is never finished.
  return !clips.empty() && !clips.front().loop && elapsed_ + 1e-6 >= clips.front().length;
}

void Animator::Step(float scaledDelta, float unscaledDelta) {
  if (clips.empty()) return;
  Clip& clip = clips.front();
  bool fresh = applyPending_;
  applyPending_ = false;
  // Times are nudged by a hair so that whole frames reach an event placed on a frame boundary.
  float before = static_cast<float>(elapsed_ + 1e-6);
  // Advanced before the check for the end below, so normalizedTime() keeps growing after a clip
  // that does not loop has ended.
  elapsed_ += static_cast<double>((unscaled ? unscaledDelta : scaledDelta) * speed);
  float after = static_cast<float>(elapsed_ + 1e-6);
  // The first step after a restart counts from exactly 0 and includes its lower bound, so an event
  // at time 0 fires. Later steps exclude the lower bound, which the step before already covered.
  if (fresh) before = 0;

  // Once the end has been applied, later steps return here without writing, which leaves the
  // properties free for other code to change.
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
  // With length 1, going from 0.9 to 2.2 collects the events after 0.9 up to 1, then the whole of
  // lap 1, then those from 0 to 0.2. Laps that begin inside the step include time 0. Within a lap,
  // events are queued in the order the clip lists them.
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
  // Handlers run last, when the frame's values are written and the span is fully collected, so a
  // handler that calls Restart() does not change which events fire in this step.
  for (const AnimationEvent* ev : due) ev->call.Invoke();
}

namespace {
// Writes a relative track's axes (0 = x, 1 = y) at placement + offset, first taking as the new
// placement any axis that someone else moved since the track last wrote it.
void PlaceRelative(Track& track, Object& o, bool x, bool y, float dx, float dy) {
  // With placement 100 and offset -40 the track writes 60. Finding 60 at the next step keeps 100;
  // finding 200 means the object was moved, and 200 becomes the placement. The comparison is
  // exact, so the value must read back just as it was written.
  Vec3 p = o.localPosition();
  if (x && (!track.hasWritten || p.x != track.written.x)) track.placement.x = p.x;
  if (y && (!track.hasWritten || p.y != track.written.y)) track.placement.y = p.y;
  if (x) p.x = track.placement.x + dx;
  if (y) p.y = track.placement.y + dy;
  o.SetLocalPosition(p);
  track.written = {p.x, p.y};
  track.hasWritten = true;
}
}  // namespace

void Animator::Apply(Clip& clip, float t) {
  for (Track& track : clip.tracks) {
    if (!track.target || track.target->isDestroyed()) continue;
    const auto& keys = track.keys;
    // The pair of keys around t.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    // Keys must be in ascending time, as the scan stops at the first one later than t. Of several
    // keys at the same time the last wins, which makes an instant jump.
    const Keyframe& a = keys[i];
    const Keyframe& b = i + 1 < keys.size() ? keys[i + 1] : keys[i];
    float f = 0;
    // Easing runs between two neighbouring keys, not over the whole track. For keys [1, 0] and [3,
    // 10] at t = 1.5 the fraction is 0.25, so a linear ease gives 2.5. Before the first key and
    // after the last, f stays 0 and the nearest key's value holds.
    if (&a != &b && b.time > a.time && t > a.time) f = Evaluate(track.ease, Clamp01((t - a.time) / (b.time - a.time)));
    auto mix = [&](int k) { return Lerp(a.v[k], b.v[k], f); };
    Object* o = track.target;
    if (track.relative) {
      // An X or Y track moves one axis and keeps its number in v[0], so mix(0) is passed for both
      // offsets and the flags pick the one used. Only Position has a second number.
      bool x = track.property != TrackProperty::Y, y = track.property != TrackProperty::X;
      PlaceRelative(track, *o, x, y, mix(0), track.property == TrackProperty::Position ? mix(1) : mix(0));
      continue;
    }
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
        // Sprites and the shown flag cannot be blended, so they switch when a key's time is
        // reached and hold until the next.
        if (Image* img = o->Get<Image>()) img->sprite = a.sprite;
        break;
    }
  }
}

void PlayAnimation(Object* object) {
  if (!object) return;
  object->SetActive(true);
  // Restarted explicitly because an object that was already active need not get OnEnable from
  // SetActive. An object without an animator is just shown.
  if (auto* a = object->Get<Animator>()) a->Restart();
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

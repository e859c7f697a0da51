#include "time/tween.h"

#include <cmath>
#include <numbers>

#include "core/random.h"
#include "scene/object.h"

namespace eng {

TweenRef& TweenRef::SetEase(Ease e) {
  if (t_) t_->ease = e;
  return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
  if (t_) t_->unscaled = unscaled;
  return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (t_) {
    t_->loops = loops;
    t_->loopType = type;
  }
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
  if (t_) t_->onComplete = std::move(fn);
  return *this;
}
TweenRef& TweenRef::SetAutoKill(bool autoKill) {
  if (t_) t_->autoKill = autoKill;
  return *this;
}
void TweenRef::Pause() {
  if (t_) t_->paused = true;
}
void TweenRef::Play() {
  if (t_) t_->paused = false;
}
void TweenRef::Kill() {
  if (t_) t_->killed = true;
}

TweenRef Tweens::Add(std::unique_ptr<Tween> t) {
  Tween* raw = t.get();
  tweens_.push_back(std::move(t));
  return TweenRef(raw);
}

TweenRef Tweens::Make(Object* target, float duration, std::function<void(float eased, float raw)> apply) {
  auto t = std::make_unique<Tween>();
  t->target = target;
  t->duration = duration;
  t->apply = std::move(apply);
  return Add(std::move(t));
}

namespace {
Vec3 Lerp3(const Vec3& a, const Vec3& b, float e) { return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)}; }
}  // namespace

TweenRef Tweens::LocalMove(Object* o, Vec3 to, float duration) {
  Vec3 from = o->localPosition();
  return Make(o, duration, [o, from, to](float e, float) { o->SetLocalPosition(Lerp3(from, to, e)); });
}

TweenRef Tweens::LocalMoveX(Object* o, float x, float duration) {
  float from = o->localPosition().x;
  return Make(o, duration, [o, from, x](float e, float) {
    Vec3 p = o->localPosition();
    p.x = Lerp(from, x, e);
    o->SetLocalPosition(p);
  });
}

TweenRef Tweens::Scale(Object* o, Vec3 to, float duration) {
  Vec3 from = o->localScale();
  return Make(o, duration, [o, from, to](float e, float) { o->SetLocalScale(Lerp3(from, to, e)); });
}

TweenRef Tweens::Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
  float from = get();
  return Make(owner, duration, [set = std::move(set), from, to](float e, float) { set(Lerp(from, to, e)); });
}

TweenRef Tweens::Shake(Object* o, float duration, float strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
  auto t = std::make_unique<Tween>();
  t->target = o;
  t->duration = duration;
  t->ease = Ease::Linear;
  const Vec3 origin = o->localPosition();
  // Points the shake passes through, the last one back at the origin.
  int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vec3> points;
  points.push_back(origin);
  float angle = random_.Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    float magnitude = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(count)) : strength;
    float rad = angle * std::numbers::pi_v<float> / 180.0f;
    Vec3 p{origin.x + std::cos(rad) * magnitude, origin.y + std::sin(rad) * magnitude, origin.z};
    if (snapping) p = {std::round(p.x), std::round(p.y), p.z};
    points.push_back(p);
    angle += 180.0f + random_.Range(-randomness, randomness);
  }
  points.push_back(origin);
  t->apply = [o, points](float, float raw) {
    float segments = static_cast<float>(points.size() - 1);
    float pos = Clamp01(raw) * segments;
    std::size_t i = std::min(static_cast<std::size_t>(pos), points.size() - 2);
    float f = pos - static_cast<float>(i);
    const Vec3& a = points[i];
    const Vec3& b = points[i + 1];
    o->SetLocalPosition({Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), a.z});
  };
  return Add(std::move(t));
}

void Tweens::KillTarget(const Object* o) {
  for (auto& t : tweens_)
    if (t->target == o) t->killed = true;
}

std::size_t Tweens::ActiveCount() const {
  std::size_t n = 0;
  for (auto& t : tweens_)
    if (!t->killed && !t->finished && !t->paused) ++n;
  return n;
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
  // Handlers may start tweens; those are appended and first advance next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed || t->finished || t->paused) continue;
    if (t->target && t->target->isDestroyed()) {
      t->killed = true;
      continue;
    }
    t->elapsed += t->unscaled ? unscaledDelta : scaledDelta;
    bool done = false;
    if (t->duration <= 0) {
      done = true;
    } else {
      // A hair of tolerance so that whole frames add up to the duration they were meant to fill.
      while (t->elapsed + 1e-6 >= t->duration) {
        t->completedLoops++;
        if (t->loops >= 0 && t->completedLoops >= t->loops) {
          done = true;
          break;
        }
        t->elapsed = std::max(0.0, t->elapsed - t->duration);
      }
    }
    if (done) {
      bool reversed = t->loopType == LoopType::Yoyo && t->completedLoops % 2 == 0;
      float end = reversed ? 0.0f : 1.0f;
      t->apply(Evaluate(t->ease, end), end);
      t->finished = true;
      if (t->onComplete) {
        auto fn = t->onComplete;  // the handler may start tweens and grow the vector
        fn();
      }
      continue;
    }
    float raw = static_cast<float>(t->elapsed / t->duration);
    if (t->loopType == LoopType::Yoyo && t->completedLoops % 2 == 1) raw = 1 - raw;
    t->apply(Evaluate(t->ease, raw), raw);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed || (t->finished && t->autoKill); });
}

}  // namespace eng

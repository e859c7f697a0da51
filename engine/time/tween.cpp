#include "time/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/random.h"

namespace eng {

namespace detail {

// The tweens of one Tweens, each in a slot whose generation grows whenever its tween is freed, so a
// handle from before no longer matches. Tweens live on the heap: a handler may add tweens, which may
// grow the slots while the tween that called it is being advanced.
struct TweenPool {
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<Tween> tween;
  };
  std::vector<Slot> slots;
  std::vector<std::uint32_t> order;   // the slots holding a tween, in the order the tweens were made
  std::vector<std::uint32_t> vacant;  // freed slots, reused before new ones are added

  Tween* Live(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots.size() || slots[slot].generation != generation) return nullptr;
    Tween* t = slots[slot].tween.get();
    if (!t || t->killed || (t->finished && t->autoKill)) return nullptr;
    return t;
  }
};

}  // namespace detail

// --- handles -------------------------------------------------------------------------------------------

Tween* TweenRef::get() const {
  auto pool = pool_.lock();
  return pool ? pool->Live(slot_, generation_) : nullptr;
}

bool TweenRef::valid() const { return get() != nullptr; }

bool TweenRef::isPlaying() const {
  const Tween* t = get();
  return t && !t->paused && !t->finished;
}

TweenRef& TweenRef::SetEase(Ease e) {
  if (Tween* t = get()) t->ease = e;
  return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
  if (Tween* t = get()) t->unscaled = unscaled;
  return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (Tween* t = get()) {
    t->loops = loops;
    t->loopType = type;
  }
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
  if (Tween* t = get()) t->onComplete = std::move(fn);
  return *this;
}
TweenRef& TweenRef::SetAutoKill(bool autoKill) {
  if (Tween* t = get()) t->autoKill = autoKill;
  return *this;
}
void TweenRef::Pause() {
  if (Tween* t = get()) t->paused = true;
}
void TweenRef::Play() {
  if (Tween* t = get()) t->paused = false;
}
void TweenRef::Kill() {
  if (Tween* t = get()) t->killed = true;
}

// --- makers ----------------------------------------------------------------------------------------------

Tweens::Tweens(Random& visualRandom) : random_(visualRandom), pool_(std::make_shared<detail::TweenPool>()) {}

Tweens::~Tweens() = default;

TweenRef Tweens::Emplace(std::unique_ptr<Tween> t) {
  detail::TweenPool& pool = *pool_;
  std::uint32_t slot;
  if (!pool.vacant.empty()) {
    slot = pool.vacant.back();
    pool.vacant.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(pool.slots.size());
    pool.slots.emplace_back();
  }
  pool.slots[slot].tween = std::move(t);
  pool.order.push_back(slot);
  return TweenRef(pool_, slot, pool.slots[slot].generation);
}

TweenRef Tweens::Add(TweenKey target, float duration, std::function<void(float eased, float raw)> apply) {
  auto t = std::make_unique<Tween>();
  t->target = target;
  t->duration = duration;
  t->apply = std::move(apply);
  return Emplace(std::move(t));
}

namespace {
Vec3 Lerp3(const Vec3& a, const Vec3& b, float e) { return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)}; }
}  // namespace

TweenRef Tweens::Float(TweenKey target, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
  const float from = get ? get() : 0.0f;
  return Add(target, duration, [set = std::move(set), from, to](float e, float) {
    if (set) set(Lerp(from, to, e));
  });
}

TweenRef Tweens::Vector(TweenKey target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                        float duration) {
  const Vec3 from = get ? get() : Vec3{};
  return Add(target, duration, [set = std::move(set), from, to](float e, float) {
    if (set) set(Lerp3(from, to, e));
  });
}

TweenRef Tweens::Shake(TweenKey target, std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                       float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  const Vec3 origin = get ? get() : Vec3{};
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
  TweenRef ref = Add(target, duration, [set = std::move(set), points = std::move(points)](float, float raw) {
    if (!set) return;
    float segments = static_cast<float>(points.size() - 1);
    float pos = Clamp01(raw) * segments;
    std::size_t i = std::min(static_cast<std::size_t>(pos), points.size() - 2);
    float f = pos - static_cast<float>(i);
    const Vec3& a = points[i];
    const Vec3& b = points[i + 1];
    set({Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), a.z});
  });
  return ref.SetEase(Ease::Linear);
}

// --- running ---------------------------------------------------------------------------------------------

void Tweens::KillTarget(TweenKey target) {
  if (!target) return;
  for (std::uint32_t slot : pool_->order) {
    Tween& t = *pool_->slots[slot].tween;
    if (t.target == target) t.killed = true;
  }
}

std::size_t Tweens::ActiveCount() const {
  std::size_t n = 0;
  for (std::uint32_t slot : pool_->order) {
    const Tween& t = *pool_->slots[slot].tween;
    if (!t.killed && !t.finished && !t.paused) ++n;
  }
  return n;
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
  detail::TweenPool& pool = *pool_;
  // Handlers may start tweens; those are appended and first advance next frame. Slots are looked up
  // by index each time, since a handler may grow them.
  const std::size_t count = pool.order.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween* t = pool.slots[pool.order[i]].tween.get();
    if (t->killed || t->finished || t->paused) continue;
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
      if (t->apply) t->apply(Evaluate(t->ease, end), end);
      t->finished = true;
      // Moved out: the handler runs once, and what it captured goes when it has run.
      if (auto fn = std::move(t->onComplete)) fn();
      continue;
    }
    float raw = static_cast<float>(t->elapsed / t->duration);
    if (t->loopType == LoopType::Yoyo && t->completedLoops % 2 == 1) raw = 1 - raw;
    if (t->apply) t->apply(Evaluate(t->ease, raw), raw);
  }
  Sweep();
}

void Tweens::Sweep() {
  detail::TweenPool& pool = *pool_;
  // Freed after the pool is tidy: a handler's captures may run code of their own when destroyed.
  std::vector<std::unique_ptr<Tween>> dead;
  std::erase_if(pool.order, [&](std::uint32_t slot) {
    detail::TweenPool::Slot& s = pool.slots[slot];
    if (!s.tween->killed && !(s.tween->finished && s.tween->autoKill)) return false;
    dead.push_back(std::move(s.tween));
    ++s.generation;
    pool.vacant.push_back(slot);
    return true;
  });
}

}  // namespace eng

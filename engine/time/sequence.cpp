#include "time/sequence.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "core/random.h"

namespace eng {

void Sequence::promise_type::unhandled_exception() {
  // The game's sequences do not throw; an exception here is a programming fault, so fail loudly.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdorra: a timed sequence threw: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "valdorra: a timed sequence threw\n");
  }
  std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

namespace {
// Epsilon for comparing accumulated frame times with a wait's end, so that six frames of 1/60 s make
// 0.1 s even though the sum of six doubles of 1/60 falls a hair short.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Seconds::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Scaled;
  p.until = p.scheduler->clock().time + seconds;
  p.waitStamp = p.scheduler->stamp();
}

void UnscaledSeconds::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Unscaled;
  p.until = p.scheduler->clock().unscaledTime + seconds;
  p.waitStamp = p.scheduler->stamp();
}

void EndOfFrame::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::EndOfFrame;
  p.waitStamp = p.scheduler->stamp();
}

void PredicateWait::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Predicate;
  p.waitStamp = p.scheduler->stamp();
}

Sequences::~Sequences() {
  for (auto& r : running_)
    if (r.handle) r.handle.destroy();
}

void Sequences::Start(Component* owner, std::string_view name, Sequence seq) {
  Sequence::Handle h = seq.Release();
  if (!h) return;
  h.promise().scheduler = this;
  running_.push_back({owner, std::string(name), h});
  // Resume by index: the vector may grow while the new sequence runs and starts others.
  std::size_t index = running_.size() - 1;
  Running copy = running_[index];
  Resume(copy);
  running_[index].stopped = running_[index].stopped || copy.stopped;
  if (resumeDepth_ == 0) Sweep();
}

void Sequences::Stop(Component* owner, std::string_view name) {
  for (auto& r : running_)
    if (r.owner == owner && r.name == name) r.stopped = true;
  if (resumeDepth_ == 0) Sweep();
}

void Sequences::StopAll(Component* owner) {
  for (auto& r : running_)
    if (r.owner == owner) r.stopped = true;
  if (resumeDepth_ == 0) Sweep();
}

bool Sequences::IsRunning(const Component* owner, std::string_view name) const {
  for (const auto& r : running_)
    if (r.owner == owner && r.name == name && !r.stopped && !r.handle.done()) return true;
  return false;
}

std::size_t Sequences::RunningCount() const {
  std::size_t n = 0;
  for (const auto& r : running_)
    if (!r.stopped && !r.handle.done()) ++n;
  return n;
}

void Sequences::Resume(Running& r) {
  ++resumeDepth_;
  // The name lives in `r` (a copy the caller holds) for the whole resume; no string is copied.
  const std::string* previous = current_;
  current_ = &r.name;
  random_.SetDrawContext(current_);
  r.handle.promise().wait = WaitKind::None;
  r.handle.resume();
  current_ = previous;
  random_.SetDrawContext(previous);
  --resumeDepth_;
}

void Sequences::ResumeTimed() {
  ++stamp_;
  const std::uint64_t phase = stamp_;
  const double now = clock_.time;
  const double realNow = clock_.unscaledTime;
  // Index loop: sequences started while resuming are appended and wait for the next frame.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count && i < running_.size(); ++i) {
    Running r = running_[i];
    if (r.stopped || r.handle.done()) continue;
    auto& p = r.handle.promise();
    if (p.waitStamp >= phase) continue;
    bool ready = false;
    switch (p.wait) {
      case WaitKind::Scaled:
        ready = now + kTimeEpsilon >= p.until;
        break;
      case WaitKind::Unscaled:
        ready = realNow + kTimeEpsilon >= p.until;
        break;
      case WaitKind::Predicate:
        ready = !p.predicate || p.predicate();
        break;
      default:
        break;
    }
    if (!ready) continue;
    Resume(r);
    if (i < running_.size()) running_[i].stopped = running_[i].stopped || r.stopped;
  }
  Sweep();
}

void Sequences::ResumeEndOfFrame() {
  ++stamp_;
  const std::uint64_t phase = stamp_;
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count && i < running_.size(); ++i) {
    Running r = running_[i];
    if (r.stopped || r.handle.done()) continue;
    auto& p = r.handle.promise();
    if (p.wait != WaitKind::EndOfFrame || p.waitStamp >= phase) continue;
    Resume(r);
  }
  Sweep();
}

void Sequences::Sweep() {
  auto dead = [](const Running& r) { return r.stopped || r.handle.done(); };
  for (auto& r : running_)
    if (dead(r)) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(running_, [](const Running& r) { return !r.handle; });
}

}  // namespace eng

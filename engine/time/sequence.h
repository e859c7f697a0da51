// Timed sequences: routines that run across frames, written as C++20 coroutines.
//
//   Sequence IntroController::ShowLoading() {
//     GO_LoadingText->SetActive(true);
//     auto load = world().LoadSceneAsync("02.Menu");
//     Until loaded{[load] { return load->isDone; }};
//     co_await loaded;
//   }
//
// A sequence is started by name on its component (Component::StartSequence) and runs at once up to
// its first wait. Waits:
//   co_await Seconds(s)          s seconds of scaled game time (stands still while the time scale is 0)
//   co_await UnscaledSeconds(s)  s seconds of real time
//   co_await EndOfFrame()        until the end of this frame (goes on while the game is paused)
//   co_await loaded              (a named Until) until its predicate holds, checked once per frame
// Stopping by name stops every running instance of that name on that component; a component's
// sequences are destroyed with it. A sequence that stops itself runs on to its next wait and ends there.
//
// An Until is named before it is awaited; `co_await Until{[load] {...}}` does not compile. g++ 12
// keeps the temporaries of a co_await expression in the coroutine frame more than once: a lambda
// (or any aggregate) made inside the expression is destroyed twice, or copied without its copy
// constructor, so the shared pointer it captured is released twice when the sequence is stopped or
// its object goes with the scene. No form of Until helps, since the lambda is the user's temporary;
// a declaration outside the co_await is built and destroyed as written.
//
// This layer knows only the clock and the scheduler; a sequence's owner is an opaque Component pointer.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "time/clock.h"

namespace eng {

class Component;
class Random;
class Sequences;
struct Seconds;
struct UnscaledSeconds;
struct EndOfFrame;
struct Until;
struct PredicateWait;

enum class WaitKind { None, Scaled, Unscaled, EndOfFrame, Predicate };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::uint64_t waitStamp = 0;
    Sequences* scheduler = nullptr;  // set when the sequence starts

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // The waits a sequence understands, each taken and handed back by value: g++ 12 copies an awaiter
    // that await_transform returns by reference, so the co_await would act on a copy.
    Seconds await_transform(Seconds w) noexcept;
    UnscaledSeconds await_transform(UnscaledSeconds w) noexcept;
    EndOfFrame await_transform(EndOfFrame w) noexcept;
    // Moves the predicate into this state at once and leaves the named Until empty.
    PredicateWait await_transform(Until& named);
    // A temporary Until: name it first, `eng::Until done{...}; co_await done;` (see the top of this file).
    void await_transform(Until&&) = delete;
    void await_transform(const Until&&) = delete;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct UnscaledSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
// Awaited only by name. Awaiting it moves the predicate into the sequence's state, so the Until is
// left empty: awaiting it again waits only until the next frame.
struct Until {
  std::function<bool()> predicate;
};
// What awaiting a named Until becomes. It owns nothing, so the copies g++ 12 makes of awaiters cost
// nothing and free nothing. The predicate is dropped once the wait is over.
struct PredicateWait {
  Sequence::promise_type* promise;
  bool await_ready() const { return promise->predicate && promise->predicate(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept { promise->predicate = nullptr; }
};
static_assert(std::is_trivially_copyable_v<Seconds> && std::is_trivially_copyable_v<UnscaledSeconds> &&
                  std::is_trivially_copyable_v<EndOfFrame> && std::is_trivially_copyable_v<PredicateWait>,
              "an awaiter must survive being copied and destroyed more than once (g++ 12)");

inline Seconds Sequence::promise_type::await_transform(Seconds w) noexcept { return w; }
inline UnscaledSeconds Sequence::promise_type::await_transform(UnscaledSeconds w) noexcept { return w; }
inline EndOfFrame Sequence::promise_type::await_transform(EndOfFrame w) noexcept { return w; }
inline PredicateWait Sequence::promise_type::await_transform(Until& named) {
  predicate = std::move(named.predicate);
  named.predicate = nullptr;
  return PredicateWait{this};
}

// The scheduler of one world: every running sequence with its owner and name, resumed by the world's
// frame phases in the order they were started. Waits read the clock; the random source learns which
// sequence draws, for automation's messages.
class Sequences {
 public:
  Sequences(const Clock& clock, Random& random) : clock_(clock), random_(random) {}
  ~Sequences();
  Sequences(const Sequences&) = delete;
  Sequences& operator=(const Sequences&) = delete;

  const Clock& clock() const { return clock_; }

  void Start(Component* owner, std::string_view name, Sequence seq);
  void Stop(Component* owner, std::string_view name);
  void StopAll(Component* owner);
  bool IsRunning(const Component* owner, std::string_view name) const;
  std::size_t RunningCount() const;

  // Resumes the sequences whose scaled or real-time wait is over or whose predicate holds.
  void ResumeTimed();
  // Resumes the sequences that were waiting for the end of the frame before this phase began.
  void ResumeEndOfFrame();
  // The stamp a wait records; a sequence resumes only in a phase that began after its wait.
  std::uint64_t stamp() const { return stamp_; }

 private:
  struct Running {
    Component* owner;
    std::string name;
    Sequence::Handle handle;
    bool stopped = false;
  };
  void Resume(Running& r);
  void Sweep();

  const Clock& clock_;
  Random& random_;
  std::vector<Running> running_;
  std::uint64_t stamp_ = 1;
  int resumeDepth_ = 0;
  const std::string* current_ = nullptr;
};

}  // namespace eng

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
//   co_await Until(predicate)    until the predicate holds, checked once per frame
// Stopping by name stops every running instance of that name on that component; a component's
// sequences are destroyed with it. A sequence that stops itself runs on to its next wait and ends there.
//
// Give Until a name before awaiting it (`eng::Until loaded{...}; co_await loaded;`): g++ 12 destroys a
// temporary awaiter that holds a lambda twice when a suspended sequence is stopped.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class World;

enum class WaitKind { None, Scaled, Unscaled, EndOfFrame, Predicate };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::uint64_t waitStamp = 0;
    World* world = nullptr;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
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
// The predicate moves into the sequence's state when it suspends: g++ 12 mishandles awaiters with a
// live non-trivial member when a suspended coroutine is destroyed, and an emptied one is harmless.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// The scheduler of one world: every running sequence with its owner and name, resumed by the world's
// frame phases in the order they were started.
class Sequences {
 public:
  explicit Sequences(World& world) : world_(world) {}
  ~Sequences();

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

  // The name of the sequence being resumed now (for diagnostics), or null.
  const std::string* current() const { return current_; }

 private:
  struct Running {
    Component* owner;
    std::string name;
    Sequence::Handle handle;
    bool stopped = false;
  };
  void Resume(Running& r);
  void Sweep();

  World& world_;
  std::vector<Running> running_;
  std::uint64_t stamp_ = 1;
  int resumeDepth_ = 0;
  const std::string* current_ = nullptr;
};

}  // namespace eng

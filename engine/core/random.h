// The game's source of random numbers: uniform integers in [a, b) and floats in [a, b].
//
// Automation can queue the values the next draws return, so a test can make a punch land or a side be
// chosen; a queued value outside the draw's range is a script mistake and is reported as such.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : rng_(seed) {}
  void Seed(std::uint64_t seed) { rng_.seed(seed); }

  // A whole number from a up to b − 1 (b itself never comes). Returns a when the range is empty.
  int Range(int a, int b);
  // A float from a to b, both ends included.
  float Range(float a, float b);

  // Values the next draws return, in order, instead of random ones.
  void Queue(double value) { queued_.push_back(value); }
  std::size_t QueuedCount() const { return queued_.size(); }
  // Called when a queued value does not fit the draw that takes it; gets a description of both.
  void OnQueuedMismatch(std::function<void(const std::string&)> fn) { mismatch_ = std::move(fn); }
  // Names the timed sequence drawing now, for the mismatch message; the name must outlive the draw
  // (null: none). A pointer, so that resuming a sequence costs no string copy each frame.
  void SetDrawContext(const std::string* sequence) { context_ = sequence; }

 private:
  std::mt19937_64 rng_;
  std::deque<double> queued_;
  std::function<void(const std::string&)> mismatch_;
  const std::string* context_ = nullptr;
  std::string Context() const;
};

}  // namespace eng

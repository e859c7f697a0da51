/*
 * Each draw takes the front of the queue if a value waits there and turns to the generator only
 * otherwise, so queued values do not advance the random sequence. A value that does not fit is
 * used up all the same: the draw reports it if a handler is set, and returns a.
 */
#include "core/random.h"

#include <cmath>

namespace eng {

std::string Random::Context() const { return context_ && !context_->empty() ? " in sequence " + *context_ : ""; }

int Random::Range(int a, int b) {
  if (!queued_.empty()) {
    double v = queued_.front();
    queued_.pop_front();
    bool whole = std::floor(v) == v;
    // In Range(0, 2) a queued 1 passes, while 2 and 0.5 are reported and give 0.
    if (!whole || v < a || v >= b) {
      if (mismatch_)
        mismatch_("queued value " + std::to_string(v) + " does not fit the integer draw [" + std::to_string(a) + ", " +
                  std::to_string(b) + ")" + Context());
      return a;
    }
    return static_cast<int>(v);
  }
  if (b <= a) return a;
  // This distribution includes both bounds, hence b - 1.
  return std::uniform_int_distribution<int>(a, b - 1)(rng_);
}

float Random::Range(float a, float b) {
  if (!queued_.empty()) {
    double v = queued_.front();
    queued_.pop_front();
    if (v < a || v > b) {
      if (mismatch_)
        mismatch_("queued value " + std::to_string(v) + " does not fit the float draw [" + std::to_string(a) + ", " +
                  std::to_string(b) + "]" + Context());
      return a;
    }
    return static_cast<float>(v);
  }
  if (b <= a) return a;
  // uniform_real_distribution excludes b; nudging the bound up makes both ends reachable.
  return std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(rng_);
}

}  // namespace eng

#include "core/diag.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {

void ReportMissing(const std::string& what, const std::string& path) {
#ifndef NDEBUG
  static std::mutex mu;
  static std::set<std::string> seen;
  std::lock_guard lock(mu);
  if (seen.insert(what + ":" + path).second)
    std::fprintf(stderr, "valdorra: missing %s '%s'\n", what.c_str(), path.c_str());
#else
  (void)what;
  (void)path;
#endif
}

void DebugNote(const std::string& message) {
#ifndef NDEBUG
  std::fprintf(stderr, "valdorra: %s\n", message.c_str());
#else
  (void)message;
#endif
}

}  // namespace eng

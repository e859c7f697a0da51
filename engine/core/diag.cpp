/*
 * Writes developer messages to stderr. With NDEBUG defined the first two functions do nothing,
 * while a programming fault is still printed but then returns to its caller instead of aborting.
 */
#include "core/diag.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace eng {

void ReportMissing(const std::string& what, const std::string& path, const std::string& context) {
#ifndef NDEBUG
  static std::mutex mu;
  static std::set<std::string> seen;
  std::lock_guard lock(mu);
  // The context is part of the key, so one path asked for by two callers is listed twice.
  if (seen.insert(what + ":" + path + ":" + context).second) {
    if (context.empty())
      std::fprintf(stderr, "valdorra: missing %s '%s'\n", what.c_str(), path.c_str());
    else
      std::fprintf(stderr, "valdorra: missing %s '%s' (asked for by %s)\n", what.c_str(), path.c_str(),
                   context.c_str());
  }
#else
  (void)what;
  (void)path;
  (void)context;
#endif
}

void DebugNote(const std::string& message) {
#ifndef NDEBUG
  std::fprintf(stderr, "valdorra: %s\n", message.c_str());
#else
  (void)message;
#endif
}

void ProgrammingFault(const std::string& message) {
  std::fprintf(stderr, "valdorra: programming fault: %s\n", message.c_str());
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace eng

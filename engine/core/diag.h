// Diagnostics for developers. Players never see them: the game falls back silently on a missing asset,
// but a debug build lists each hole once on stderr so that nobody ships one.
#pragma once

#include <string>

namespace eng {

// Where a call was written, taken as a defaulted argument (`CallSite at = CallSite::Here()`). The
// builtins work in both g++ and clang 14, whose library lacks a usable std::source_location.
struct CallSite {
  const char* file = "";
  int line = 0;
  static constexpr CallSite Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return {file, line};
  }
};

// Reports a missing resource once per path (debug builds only); `context` says who asked for it.
void ReportMissing(const std::string& what, const std::string& path, const std::string& context = "");
// A message for the developer (debug builds only).
void DebugNote(const std::string& message);
// A mistake in the code that must not pass unnoticed (a sequence started by a name nothing has):
// always written to stderr, and in debug builds the program stops there.
void ProgrammingFault(const std::string& message);

}  // namespace eng

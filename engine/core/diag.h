// Diagnostics for developers. Players never see them: the game falls back silently on a missing asset,
// but a debug build lists each hole once on stderr so that nobody ships one.
#pragma once

#include <string>

namespace eng {

// Reports a missing resource once per path (debug builds only).
void ReportMissing(const std::string& what, const std::string& path);
// A message for the developer (debug builds only).
void DebugNote(const std::string& message);

}  // namespace eng

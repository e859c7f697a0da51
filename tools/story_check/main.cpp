// story_check FOLDER [--require-all]
//
// Checks the story scripts in FOLDER (normally assets/Data) and prints one line per finding.
// Exit code: 0 clean, 1 findings, 2 input that could not be read.
#include <iostream>
#include <string_view>

#include "story_check.h"

// Arguments are read in order, and the first bad one ends the run with 2 before a script is
// opened. Help returns 0 as soon as it is met, so later arguments go unread.
int main(int argc, char** argv) {
  std::string_view folder;
  story_check::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--require-all") {
      options.requireAll = true;
    } else if (arg == "-h" || arg == "--help") {
      std::cout << "usage: story_check FOLDER [--require-all]\n"
                   "  Checks Part1Data{K,J,E}.tsv and Part2Data{K,J,E}.tsv in FOLDER.\n"
                   "  --require-all  a script missing in all three languages is a finding, not a note\n";
      return 0;
    } else if (folder.empty() && !arg.starts_with("-")) {
      // Only one folder is taken: a second plain argument finds this set and falls through to the
      // error.
      folder = arg;
    } else {
      std::cerr << "story_check: unexpected argument '" << arg << "' (see --help)\n";
      return 2;
    }
  }
  if (folder.empty()) {
    std::cerr << "usage: story_check FOLDER [--require-all]\n";
    return 2;
  }
  const story_check::Report report = story_check::CheckFolder(folder, story_check::GameRules(), options);
  // Unreadable input goes to stderr, which leaves findings and notes alone on stdout.
  for (const auto& u : report.unreadable) std::cerr << "story_check: " << u << '\n';
  for (const auto& f : report.findings) std::cout << story_check::FormatFinding(f) << '\n';
  for (const auto& n : report.notes) std::cout << "note: " << n << '\n';
  const int code = story_check::ExitCode(report);
  // Code 2 gets no closing line, because a run that could not read its input can be neither clean
  // nor counted.
  if (code == 0)
    std::cout << "story_check: clean\n";
  else if (code == 1)
    std::cout << "story_check: " << report.findings.size() << " findings\n";
  return code;
}

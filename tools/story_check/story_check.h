// Checks the story scripts against what the story scenes do with them (story_rules.h), so that a writer
// learns of a line that landed on the wrong position before a player sees a portrait light up for the
// wrong speaker.
//
// The rules themselves are described in tools/story_check/README.md.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "story_rules.h"

namespace story_check {

enum class FindingKind {
  Missing,    // a language of a script is missing while others exist
  Parse,      // a row the loader could not read fully
  Encoding,   // not UTF-8
  Number,     // iNumber is not the line's own position
  Marker,     // a section marker missing, repeated, misordered, misspelt or unknown
  Stray,      // a dialogue line outside every section: never shown
  OutOfStep,  // the languages disagree: line count, markers, narration, who speaks
  Position,   // a line named by the tables lies outside its section or on its first line
  Talker,     // the talker does not fit the speaker test or the staging of the line
  Length,     // too long for the dialogue box, or too many line breaks
  Empty,      // an empty text or talker
};

const char* KindName(FindingKind kind);

struct Finding {
  FindingKind kind;
  std::string file;  // "Part1DataE.tsv"
  std::optional<Language> language;
  int position = -1;  // line position (0-based); -1 when the finding is about the whole file
  std::string message;
};

struct Report {
  std::vector<Finding> findings;
  std::vector<std::string> notes;       // worth knowing, not a fault
  std::vector<std::string> unreadable;  // input that could not be read at all
};

// "Part1DataE.tsv:108: line 107 (English): ..." — the file line first, so editors can jump to it.
std::string FormatFinding(const Finding& finding);

struct Options {
  // A script absent in all three languages is only noted; with this set it is a finding.
  bool requireAll = false;
};

// Checks one script asset given the text of each language (nullopt: the file does not exist).
void CheckPart(const Rules& rules, const PartRules& part, const std::array<std::optional<std::string>, 3>& texts,
               const Options& options, Report& report);

// Reads every script asset of `rules` from `folder` (files named asset + K/J/E + ".tsv") and checks them.
Report CheckFolder(const std::filesystem::path& folder, const Rules& rules, const Options& options = {});

// For each section (by stage code), the earliest position its first line can take when every earlier
// section holds the positions the tables give it. A staged line there is unavoidably a first line.
std::map<int, int> EarliestFirstLines(const PartRules& part);

// 0 clean, 1 findings, 2 unreadable input: the exit code of the command-line tool.
int ExitCode(const Report& report);

}  // namespace story_check

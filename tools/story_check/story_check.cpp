/*
 * Reads the story scripts of each part, parses them with the game's ParseStoryData and holds them
 * against the tables in Rules, gathering findings, notes and unreadable inputs in one Report.
 * CheckFolder loads the texts and passes them through CheckPart to a PartChecker, whose Run does
 * the checks for one part. Each script is read and its section markers are resolved before its
 * lines, positions and talkers are checked, since those checks ask which section a line lies in.
 * The languages are compared with each other last. Positions are zero-based indices into the
 * parsed lines, and -1 stands for a finding about a whole file.
 */
#include "story_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "story/story_data.h"

namespace story_check {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new kind without a name. The final return serves only values outside the enumerators.
const char* KindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::Missing:
      return "missing";
    case FindingKind::Parse:
      return "parse";
    case FindingKind::Encoding:
      return "encoding";
    case FindingKind::Number:
      return "number";
    case FindingKind::Marker:
      return "marker";
    case FindingKind::Stray:
      return "stray";
    case FindingKind::OutOfStep:
      return "out-of-step";
    case FindingKind::Position:
      return "position";
    case FindingKind::Talker:
      return "talker";
    case FindingKind::Length:
      return "length";
    case FindingKind::Empty:
      return "empty";
  }
  return "?";
}

std::string FormatFinding(const Finding& f) {
  std::ostringstream out;
  out << f.file;
  // Adding one turns a position into a file line, which holds as long as each row of the file is
  // one parsed line.
  if (f.position >= 0) out << ':' << f.position + 1;
  out << ": ";
  if (f.position >= 0) out << "line " << f.position;
  if (f.language) out << (f.position >= 0 ? " (" : "(") << LanguageName(*f.language) << ")";
  if (f.position >= 0 || f.language) out << ": ";
  out << f.message << " [" << KindName(f.kind) << "]";
  return out.str();
}

// Unreadable input outranks findings, so a run with both returns 2. Notes never change the code.
int ExitCode(const Report& report) {
  if (!report.unreadable.empty()) return 2;
  return report.findings.empty() ? 0 : 1;
}

namespace {

constexpr std::string_view kStart = "[start]";
constexpr std::string_view kEnd = "[end]";

// Arrays with one entry per language (texts, cast forms, character limits) are indexed by the
// enumerator's value, so the order of the enumerators and of those arrays must agree.
std::size_t Index(Language lang) { return static_cast<std::size_t>(lang); }

// Returns the number of code points, or nullopt when `s` is not well-formed UTF-8.
std::optional<int> CountCodePoints(std::string_view s) {
  // The lead byte gives the length, its own payload bits and the smallest value that length may
  // encode. Each continuation byte then adds six bits: E3 80 80 starts as 3 and becomes 0x3000,
  // one code point.
  int count = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1Fu, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0Fu, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07u, min = 0x10000;
    } else {
      return std::nullopt;
    }
    // This must come before the loop below, which would otherwise read past the end when a
    // sequence is cut short.
    if (i + len > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters a text editor writes.
    if (len > 1 && cp < min) return std::nullopt;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
    i += len;
    ++count;
  }
  return count;
}

// Advance widths of Noto Sans CJK, in em, of the printable ASCII characters from the space on.
constexpr double kAsciiEm[95] = {
    0.220, 0.320, 0.470, 0.560, 0.560, 0.870, 0.680, 0.281, 0.340, 0.340, 0.470, 0.560, 0.281, 0.350, 0.281, 0.390,
    0.560, 0.560, 0.560, 0.560, 0.560, 0.560, 0.560, 0.560, 0.560, 0.560, 0.281, 0.281, 0.560, 0.560, 0.560, 0.470,
    0.950, 0.610, 0.660, 0.640, 0.691, 0.591, 0.550, 0.691, 0.730, 0.290, 0.540, 0.650, 0.540, 0.810, 0.720, 0.740,
    0.630, 0.740, 0.640, 0.600, 0.600, 0.720, 0.581, 0.880, 0.571, 0.530, 0.600, 0.340, 0.390, 0.340, 0.560, 0.560,
    0.610, 0.560, 0.620, 0.510, 0.620, 0.550, 0.332, 0.560, 0.610, 0.281, 0.281, 0.550, 0.281, 0.930, 0.610, 0.610,
    0.620, 0.620, 0.390, 0.470, 0.380, 0.610, 0.520, 0.800, 0.500, 0.520, 0.480, 0.340, 0.271, 0.340, 0.560};

// The ranges are tested in order and the last return takes what is left. The table index is the
// code point less 0x20, so 'A' (0x41) reads entry 33, which is 0.610.
double EmWidth(unsigned cp) {
  if (cp >= 0x20 && cp < 0x7F) return kAsciiEm[cp - 0x20];
  if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F))
    return 0.92;                                 // Hangul is drawn a little narrower than kanji
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 0.5;  // half-width katakana
  if (cp >= 0x00A0 && cp <= 0x024F) return 0.6;  // accented Latin
  return 1.0;  // kana, kanji, full-width and general punctuation, anything else: one em
}

// The width a row of text takes in the dialogue box, in em; 0 when the text is not UTF-8.
double TextEm(std::string_view s) {
  // Continuation bytes and lead bytes are not validated here; only a sequence cut off by the end
  // gives 0. CheckLines calls this after CountCodePoints has accepted the whole text, and cutting
  // at line breaks cannot split a character.
  double em = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    if (i + len > s.size()) return 0;
    // The shift leaves the payload bits of the lead byte: for a length of 3, 0xFF >> 4 is 0x0F.
    unsigned cp = len == 1 ? c : c & (0xFFu >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    em += EmWidth(cp);
    i += len;
  }
  return em;
}

bool IsMarkerText(std::string_view talk) { return talk == kStart || talk == kEnd; }

// Empty, or only spaces and line breaks (U+3000, the ideographic space, included).
bool Blank(std::string_view s) {
  // The ideographic space takes three bytes, so two are skipped here and the loop's own step skips
  // the third. An empty text never enters the loop and counts as blank.
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t') continue;
    if (s.substr(i, 3) == "\xE3\x80\x80") {
      i += 2;
      continue;
    }
    return false;
  }
  return true;
}

// Only ASCII letters change, whatever the locale, so the bytes of Korean or Japanese text pass
// through untouched.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "[Start]", "[ end ]", "[start] " — what a marker looks like when a hand slipped.
bool LooksLikeMarker(std::string_view talk) {
  // Case and spaces are dropped before comparing, so "[ End ]" becomes "[end]" and is caught,
  // while the exact marker is excluded. The bare words "start" and "end" count too, but a sentence
  // that contains them does not.
  std::string t = Lower(talk);
  std::erase(t, ' ');
  return !IsMarkerText(talk) && (t == kStart || t == kEnd || t == "start" || t == "end");
}

std::string Join(const std::vector<std::string>& items, std::string_view sep = ", ") {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The person a talker names in one language, or what kind of non-person it is.
struct Speaker {
  // Other is the starting value: Classify leaves it in place when the talker is neither narration,
  // unknown nor in the cast.
  enum Kind { Narration, Unknown, Person, Other, Marker } kind = Other;
  Who who = Who::Eva;
  std::string text;  // the talker as written; for a marker the tag and its "[start]"/"[end]"

  // Persons compare by who they are, not by spelling, so the same person's Korean and English
  // names are equal. Markers compare by tag and text together, so a [start] never equals an [end].
  bool operator==(const Speaker& o) const {
    if (kind != o.kind) return false;
    if (kind == Person) return who == o.who;
    if (kind == Marker) return text == o.text;
    return true;  // two names no cast list knows cannot be compared across languages
  }
};

// The match is exact, byte for byte, against the cast form of this one language: a name spelt as
// in another language, or with a stray space, finds nobody. The first matching entry wins.
std::optional<Who> FindPerson(const Rules& rules, Language lang, std::string_view talker) {
  for (const CastName& c : rules.cast)
    if (c.forms[Index(lang)] == talker) return c.who;
  return std::nullopt;
}

// When several cast entries share one person, the first in the cast list supplies the name shown
// in messages.
std::string PersonName(const Rules& rules, Who who, Language lang = Language::English) {
  for (const CastName& c : rules.cast)
    if (c.who == who) return c.forms[Index(lang)];
  return "?";
}

// The marker test comes first because it looks at the text, not the talker: a marker's talker is a
// section tag, which would otherwise be classed as Other and compare equal to any unknown name.
Speaker Classify(const Rules& rules, Language lang, const game::Contents& line) {
  Speaker s;
  s.text = line.sTalker;
  if (IsMarkerText(line.sTalk)) {
    s.kind = Speaker::Marker;
    s.text = line.sTalker + " " + line.sTalk;
  } else if (line.sTalker == kNarration) {
    s.kind = Speaker::Narration;
  } else if (line.sTalker == kUnknownTalker) {
    s.kind = Speaker::Unknown;
  } else if (auto who = FindPerson(rules, lang, line.sTalker)) {
    s.kind = Speaker::Person;
    s.who = *who;
  }
  return s;
}

std::string Describe(const Rules& rules, const Speaker& s) {
  switch (s.kind) {
    case Speaker::Narration:
      return "narration";
    case Speaker::Unknown:
      return "\"???\"";
    case Speaker::Person:
      return PersonName(rules, s.who);
    case Speaker::Marker:
      return "the marker " + Quote(s.text);
    case Speaker::Other:
      return Quote(s.text) + " (no cast name)";
  }
  return "?";
}

// Both ends are the markers themselves and lie outside the section. With start 10 and end 14, the
// lines are 11 to 13, so first() is 11 and last() is 13.
struct Bounds {
  int start = -1;  // marker positions
  int end = -1;
  int first() const { return start + 1; }
  int last() const { return end - 1; }
  bool contains(int p) const { return p > start && p < end; }
};

// One language of the asset, read and with its sections found.
struct Script {
  Language lang;
  std::string file;
  game::StoryData data;
  std::map<int, Bounds> sections;  // by stage code; only sections with one start before one end
};

// Where a position named by the tables may lie, and whether its effect runs on a tap.
struct NamedPosition {
  // A position may be named for several stages; lying in the section of any one of them is enough.
  std::set<int> stages;
  bool runsOnTap = false;
};

class PartChecker {
 public:
  PartChecker(const Rules& rules, const PartRules& part, const Options& options, Report& report)
      : rules_(rules), part_(part), options_(options), report_(report) {
    // Lines named more than once are merged into one entry per position: the stages add up, and
    // one staged or moved use is enough to set runsOnTap. Other uses leave the flag as it was.
    for (const NamedLines& nl : part_.lines)
      for (int p : nl.positions) {
        NamedPosition& np = named_[p];
        np.stages.insert(nl.stages.begin(), nl.stages.end());
        if (nl.use == LineUse::Staged || nl.use == LineUse::Moved) np.runsOnTap = true;
      }
    earliestFirst_ = EarliestFirstLines(part_);
  }

  void Run(const std::array<std::optional<std::string>, 3>& texts) {
    // A part without a script in any language is a note, or one finding per language under
    // requireAll. Once one language exists, each absent one is a finding whatever the options say.
    int present = 0;
    for (const auto& t : texts) present += t.has_value();
    if (present == 0) {
      if (options_.requireAll) {
        for (Language lang : kLanguages) Add(FindingKind::Missing, FileName(lang), lang, -1, "the script is missing");
      } else {
        report_.notes.push_back(part_.asset + ": no script in any language yet; not checked");
      }
      return;
    }
    std::vector<Script> scripts;
    for (Language lang : kLanguages) {
      const auto& text = texts[Index(lang)];
      if (!text) {
        Add(FindingKind::Missing, FileName(lang), lang, -1,
            "the script is missing while other languages of " + part_.asset + " exist");
        continue;
      }
      scripts.push_back(Read(lang, *text));
    }
    // FindSections fills s.sections, which the next three checks read, so it has to run first. A
    // section it rejects is absent from the map, and its lines then count as outside every
    // section.
    for (Script& s : scripts) {
      FindSections(s);
      CheckLines(s);
      CheckNamedPositions(s);
      CheckTalkers(s);
    }
    // This works on the scripts that were present, so it compares two languages when the third is
    // missing.
    CheckInStep(scripts);
  }

 private:
  std::string FileName(Language lang) const { return part_.asset + LanguageSuffix(lang) + ".tsv"; }

  void Add(FindingKind kind, const std::string& file, std::optional<Language> lang, int position, std::string message) {
    report_.findings.push_back({kind, file, lang, position, std::move(message)});
  }
  void Add(FindingKind kind, const Script& s, int position, std::string message) {
    Add(kind, s.file, s.lang, position, std::move(message));
  }

  std::string TagOf(int stage) const {
    for (const Section& sec : part_.sections)
      if (sec.stage == stage) return sec.tag;
    return "?";
  }
  std::string StageName(int stage) const { return "stage code " + std::to_string(stage) + " (" + TagOf(stage) + ")"; }

  // Parse errors do not stop the checks: what the parser returned is still examined, which lets
  // one run show faults of several kinds.
  Script Read(Language lang, const std::string& text) {
    Script s{lang, FileName(lang), {}, {}};
    std::vector<game::StoryParseError> errors;
    s.data = game::ParseStoryData(text, &errors);
    // The parser counts file lines from 1, so one is taken off here and FormatFinding adds it
    // back.
    for (const auto& e : errors) Add(FindingKind::Parse, s, e.fileLine - 1, e.message);
    int wrongNumbers = 0;
    int firstWrong = -1;
    for (std::size_t i = 0; i < s.data.Llist.size(); ++i) {
      const auto& line = s.data.Llist[i];
      const int p = static_cast<int>(i);
      if (!CountCodePoints(line.sTalker) || !CountCodePoints(line.sTalk))
        Add(FindingKind::Encoding, s, p, "the row is not valid UTF-8");
      // The counter goes up only on a mismatch, and the test on its old value keeps the first
      // position. If a row is inserted at 50 and later numbers are unchanged, the first mismatch
      // is where the trouble begins.
      if (line.iNumber != p && wrongNumbers++ == 0) firstWrong = p;
    }
    // One finding is enough: a shifted row moves every number after it.
    if (wrongNumbers > 0)
      Add(FindingKind::Number, s, firstWrong,
          "iNumber is " + std::to_string(s.data.Llist[static_cast<std::size_t>(firstWrong)].iNumber) +
              ", not the line's position (" + std::to_string(wrongNumbers) +
              " rows in all); a row was added or removed above?");
    return s;
  }

  // Works in two passes: the first collects the markers by tag and reports odd ones, the second
  // walks the sections in table order and keeps those with exactly one start before one end, at
  // least one line and no overlap with the section kept before.
  void FindSections(Script& s) {
    std::map<std::string, std::pair<std::vector<int>, std::vector<int>>> found;  // tag → starts, ends
    std::set<std::string> known;
    for (const Section& sec : part_.sections) known.insert(sec.tag);
    for (std::size_t i = 0; i < s.data.Llist.size(); ++i) {
      const auto& line = s.data.Llist[i];
      const int p = static_cast<int>(i);
      if (IsMarkerText(line.sTalk)) {
        // An unknown tag is reported and not collected, so a misspelt tag usually gives two
        // findings: this one, and the missing marker of the section it was meant for.
        if (!known.count(line.sTalker)) {
          Add(FindingKind::Marker, s, p, "marker of an unknown section " + Quote(line.sTalker));
          continue;
        }
        auto& [starts, ends] = found[line.sTalker];
        (line.sTalk == kStart ? starts : ends).push_back(p);
      } else if (known.count(line.sTalker) || LooksLikeMarker(line.sTalk)) {
        // A near miss is reported but not counted as a marker, so the section it belongs to can
        // also be reported as lacking one.
        Add(FindingKind::Marker, s, p,
            "looks like a section marker but is not one (talker " + Quote(line.sTalker) + ", text " +
                Quote(line.sTalk) + "; a marker is the tag with \"[start]\" or \"[end]\")");
      }
    }
    // These follow the last section that was accepted. A rejected section does not move them, so
    // one broken section does not make those after it look out of order.
    int previousEnd = -1;
    std::string previousTag;
    for (const Section& sec : part_.sections) {
      auto it = found.find(sec.tag);
      const std::vector<int> none;
      const auto& starts = it == found.end() ? none : it->second.first;
      const auto& ends = it == found.end() ? none : it->second.second;
      bool ok = true;
      if (starts.empty()) Add(FindingKind::Marker, s, -1, "section " + sec.tag + " has no [start] marker"), ok = false;
      if (ends.empty()) Add(FindingKind::Marker, s, -1, "section " + sec.tag + " has no [end] marker"), ok = false;
      // The first occurrence is taken as the original and only later ones are reported, but the
      // section is still dropped, since nothing tells which marker is the right one.
      for (std::size_t k = 1; k < starts.size(); ++k)
        Add(FindingKind::Marker, s, starts[k], "repeated [start] marker of " + sec.tag), ok = false;
      for (std::size_t k = 1; k < ends.size(); ++k)
        Add(FindingKind::Marker, s, ends[k], "repeated [end] marker of " + sec.tag), ok = false;
      if (!ok) continue;
      Bounds b{starts.front(), ends.front()};
      if (b.end < b.start) {
        Add(FindingKind::Marker, s, b.end, "the [end] marker of " + sec.tag + " comes before its [start]");
        continue;
      }
      if (b.start < previousEnd) {
        Add(FindingKind::Marker, s, b.start,
            "section " + sec.tag + " starts before " + previousTag + " has ended (sections run in the order " +
                "of their stage codes)");
        continue;
      }
      // With start 10 and end 11, first() is 11 and last() is 10: the markers are adjacent and the
      // section is empty.
      if (b.first() > b.last()) {
        Add(FindingKind::Marker, s, b.start, "section " + sec.tag + " has no lines");
        continue;
      }
      s.sections[sec.stage] = b;
      previousEnd = b.end;
      previousTag = sec.tag;
    }
  }

  // Returns the stage code, or nothing for markers, stray lines and positions outside the script.
  // A result therefore also proves that the position is a valid index. Callers must test the
  // optional and not the number, because a stage code of 0 would be a real answer.
  std::optional<int> SectionOf(const Script& s, int p) const {
    for (const auto& [stage, b] : s.sections)
      if (b.contains(p)) return stage;
    return std::nullopt;
  }

  void CheckLines(const Script& s) {
    const int limit = rules_.limits.maxChars[Index(s.lang)];
    const double rowLimit = rules_.limits.maxRowEm;
    for (std::size_t i = 0; i < s.data.Llist.size(); ++i) {
      const auto& line = s.data.Llist[i];
      const int p = static_cast<int>(i);
      if (IsMarkerText(line.sTalk)) continue;
      if (!SectionOf(s, p)) {
        // One finding per run of stray rows: a lost marker would otherwise bury everything else.
        const bool runStart = p == 0 || IsMarkerText(s.data.Llist[i - 1].sTalk) || SectionOf(s, p - 1);
        if (runStart) {
          // Counts the run up to the next marker, the next resolved section or the end of the
          // script. Later rows of the run fail the runStart test and are skipped, so three stray
          // rows give one finding that says 3.
          int n = 1;
          while (p + n < static_cast<int>(s.data.Llist.size()) &&
                 !IsMarkerText(s.data.Llist[static_cast<std::size_t>(p + n)].sTalk) && !SectionOf(s, p + n))
            ++n;
          Add(FindingKind::Stray, s, p,
              (n == 1 ? std::string("a dialogue line") : std::to_string(n) + " dialogue lines from here") +
                  " outside every section: never shown");
        }
        continue;
      }
      if (Blank(line.sTalk)) Add(FindingKind::Empty, s, p, "the line has no text");
      if (Blank(line.sTalker)) Add(FindingKind::Empty, s, p, "the line has no talker (narration is \"설명\")");
      const auto chars = CountCodePoints(line.sTalk);
      // A text that is not UTF-8 cannot be measured, and Read has already reported it.
      if (!chars) continue;
      const int breaks = static_cast<int>(std::count(line.sTalk.begin(), line.sTalk.end(), '\n'));
      // Line breaks take no room in a row, so they are left out: 40 code points with one break
      // count as 39 characters.
      const int length = *chars - breaks;
      if (length > limit)
        Add(FindingKind::Length, s, p,
            std::to_string(length) + " characters; the dialogue box holds about " + std::to_string(limit) + " of " +
                LanguageName(s.lang));
      // Row widths matter only when the text sets its own breaks. Text without a break is free to
      // wrap, and the character limit above covers it.
      if (breaks > 0) {
        int row = 0;
        std::size_t from = 0;
        // The loop runs one step past the last character so that the final row, which has no break
        // after it, is measured too. For "ab\ncd" the rows end at 2 and at 5.
        for (std::size_t to = 0; to <= line.sTalk.size(); ++to) {
          if (to < line.sTalk.size() && line.sTalk[to] != '\n') continue;
          ++row;
          const double em = TextEm(std::string_view(line.sTalk).substr(from, to - from));
          if (em > rowLimit) {
            char width[32];
            std::snprintf(width, sizeof width, "%.1f em", em);
            Add(FindingKind::Length, s, p,
                "row " + std::to_string(row) + " is " + width + " wide; one row of the box holds about " +
                    std::to_string(static_cast<int>(rowLimit)) + " em (22 kanji, 45 English letters), so it " +
                    "would wrap onto a third row");
          }
          from = to + 1;
        }
      }
      if (breaks > rules_.limits.maxBreaks)
        Add(FindingKind::Length, s, p,
            std::to_string(breaks) + " line breaks; the box has room for " +
                std::to_string(rules_.limits.maxBreaks + 1) + " rows");
    }
  }

  void CheckNamedPositions(const Script& s) {
    // Every position the tables name must lie in a section of one of its stages. A row added or
    // removed above shifts the lines, and this shows it where a named line leaves its section; a
    // shift that stays inside the section passes.
    for (const auto& [p, np] : named_) {
      std::vector<std::string> wanted;
      for (int st : np.stages) wanted.push_back(StageName(st));
      const auto in = SectionOf(s, p);
      if (!in || !np.stages.count(*in)) {
        // One resolved section among the wanted stages is enough to report the position, even if
        // the markers of another wanted section are broken.
        const bool anyResolved =
            std::any_of(np.stages.begin(), np.stages.end(), [&](int st) { return s.sections.count(st) > 0; });
        if (!anyResolved) continue;  // the section's markers are broken: already reported
        Add(FindingKind::Position, s, p,
            "the tables use this line at " + Join(wanted, " or ") + ", but it lies " +
                (in ? "in " + TagOf(*in) : std::string("outside every section")));
        continue;
      }
      const Bounds& b = s.sections.at(*in);
      if (np.runsOnTap && p == b.first()) {
        // earliestFirst_ holds the earliest place the section's first line can have. If the staged
        // line is already there, no edit of the script can put a line before it without moving
        // earlier named lines, so it is a note that leaves the exit code alone. Anywhere later, it
        // is a finding.
        if (earliestFirst_.count(*in) && earliestFirst_.at(*in) == p) {
          report_.notes.push_back(s.file + ": line " + std::to_string(p) + " is staged but is the first line of " +
                                  TagOf(*in) + "; the tables leave no earlier place for it, so its staging " +
                                  "never runs");
        } else {
          Add(FindingKind::Position, s, p,
              "staged line on the first line of " + TagOf(*in) +
                  ": the first line is shown without a tap, so its staging never runs");
        }
      }
    }
  }

  const game::Contents* LineAt(const Script& s, int p) const {
    if (p < 0 || p >= static_cast<int>(s.data.Llist.size())) return nullptr;
    return &s.data.Llist[static_cast<std::size_t>(p)];
  }

  // Makes three comparisons with the tables: the talker at each position a speaker test names, the
  // spelling of cast names throughout the tested stages, and the faces shown talking or listening.
  void CheckTalkers(const Script& s) {
    for (const StageTests& st : part_.tests) {
      for (const TestRow& row : st.rows) {
        for (int p : row.positions) {
          const auto in = SectionOf(s, p);
          // Positions outside the tested stages are skipped, and CheckNamedPositions judges places
          // on its own. Passing this test also means LineAt below cannot return null.
          if (!in || std::find(st.stages.begin(), st.stages.end(), *in) == st.stages.end()) continue;
          const auto* line = LineAt(s, p);
          const std::string& talker = line->sTalker;
          const bool named = std::find(row.talkers.begin(), row.talkers.end(), talker) != row.talkers.end();
          const bool ok = named || (!row.strict && (talker == kNarration || talker == kUnknownTalker));
          if (!ok)
            Add(FindingKind::Talker, s, p,
                "the speaker test lights " + PersonName(rules_, row.who) + " at this line, so " +
                    (row.strict ? PersonName(rules_, row.who, s.lang) + " must speak it"
                                : "it is " + PersonName(rules_, row.who, s.lang) + "'s, \"???\" or narration") +
                    "; the talker is " + Quote(talker));
        }
      }
      // A person named otherwise than the tests of this stage spell her lights no portrait.
      for (int stage : st.stages) {
        auto b = s.sections.find(stage);
        if (b == s.sections.end()) continue;
        for (int p = b->second.first(); p <= b->second.last(); ++p) {
          const auto* line = LineAt(s, p);
          const auto who = FindPerson(rules_, s.lang, line->sTalker);
          if (!who) continue;
          // Only rows for the speaking person matter, and the first of them decides: the loop ends
          // there whether the spelling is listed or not, so a line gets at most one finding per
          // stage. A person with no row in these tests is not reported.
          for (const TestRow& row : st.rows) {
            if (row.who != *who) continue;
            if (std::find(row.talkers.begin(), row.talkers.end(), line->sTalker) != row.talkers.end()) break;
            std::vector<std::string> spelt;
            for (const auto& t : row.talkers)
              if (t != kUnknownTalker && FindPerson(rules_, s.lang, t)) spelt.push_back(Quote(t));
            Add(FindingKind::Talker, s, p,
                Quote(line->sTalker) + " lights no portrait here: the speaker test of " + StageName(stage) +
                    " names this person " + Join(spelt, " or "));
            break;
          }
        }
      }
    }
    for (const FaceLines& face : part_.faces) {
      auto check = [&](int p, bool talking) {
        const auto in = SectionOf(s, p);
        if (!in || std::find(face.stages.begin(), face.stages.end(), *in) == face.stages.end()) return;
        const auto who = FindPerson(rules_, s.lang, LineAt(s, p)->sTalker);
        const bool speaks = who && *who == face.who;
        const std::string name = PersonName(rules_, face.who, s.lang);
        if (talking && !speaks)
          Add(FindingKind::Talker, s, p,
              "the staging shows " + name + " talking at this line, but the talker is " + Quote(LineAt(s, p)->sTalker));
        if (!talking && speaks)
          Add(FindingKind::Talker, s, p, "the staging shows " + name + " listening at this line, but she speaks it");
      };
      for (int p : face.talking) check(p, true);
      for (int p : face.listening) check(p, false);
    }
  }

  // The three languages must put the same kind of line at every position: the tables address lines by
  // position in every language alike.
  void CheckInStep(const std::vector<Script>& scripts) {
    if (scripts.size() < 2) return;
    const Script& ref = scripts.front();
    // The first script present is the yardstick for length, and position -1 makes this a finding
    // about the whole file.
    for (std::size_t k = 1; k < scripts.size(); ++k)
      if (scripts[k].data.Llist.size() != ref.data.Llist.size())
        Add(FindingKind::OutOfStep, scripts[k], -1,
            std::to_string(scripts[k].data.Llist.size()) + " lines, but " + LanguageName(ref.lang) + " has " +
                std::to_string(ref.data.Llist.size()));
    // Comparison stops at the shortest script, so every index below is valid in all of them.
    std::size_t count = ref.data.Llist.size();
    for (const Script& s : scripts) count = std::min(count, s.data.Llist.size());
    constexpr int kMaxPerLanguage = 20;
    std::map<Language, int> reported;
    for (std::size_t i = 0; i < count; ++i) {
      const int p = static_cast<int>(i);
      std::vector<Speaker> sp;
      for (const Script& s : scripts) sp.push_back(Classify(rules_, s.lang, s.data.Llist[i]));
      // Blame the languages that disagree with the majority; with no majority, all but the first.
      std::vector<std::size_t> blamed;
      for (std::size_t a = 0; a < sp.size(); ++a) {
        // Each entry agrees at least with itself. With three languages, two that match score 2
        // each (4 > 3, kept) and the odd one scores 1 (2 <= 3, blamed). With two that differ, both
        // score 1 and both are blamed at first.
        int agree = 0;
        for (std::size_t b = 0; b < sp.size(); ++b) agree += sp[a] == sp[b];
        if (agree * 2 <= static_cast<int>(sp.size())) blamed.push_back(a);
      }
      // When no two agree, every language is blamed, and the first is dropped to serve as the
      // reference the others are described against.
      if (blamed.size() == sp.size()) blamed.erase(blamed.begin());
      for (std::size_t a : blamed) {
        // An unrecognised name facing a person elsewhere is the likelier typo; say so.
        const std::size_t other = a == 0 ? 1 : 0;
        const Script& s = scripts[a];
        // The count goes on past the limit so that the note after the loop can give the remainder:
        // 25 positions list 20 and leave 5.
        if (++reported[s.lang] > kMaxPerLanguage) continue;
        Add(FindingKind::OutOfStep, s, p,
            "here " + Describe(rules_, sp[a]) + ", but " + Describe(rules_, sp[other]) + " in " +
                LanguageName(scripts[other].lang));
      }
    }
    for (const auto& [lang, n] : reported)
      if (n > kMaxPerLanguage)
        report_.notes.push_back(FileName(lang) + ": " + std::to_string(n - kMaxPerLanguage) +
                                " more positions out of step with the other languages not listed");
  }

  // The rules, options and report are held by reference and must outlive the checker. CheckPart
  // keeps to this by running a temporary within one statement.
  const Rules& rules_;
  const PartRules& part_;
  const Options& options_;
  Report& report_;
  // Built once in the constructor from the tables alone, so both maps serve every language of the
  // part.
  std::map<int, NamedPosition> named_;
  std::map<int, int> earliestFirst_;
};

}  // namespace

// Derives from the tables alone how early each section's first line can be, assuming each section
// ends right after its last named line. If the first section's highest named position is 12, its
// end marker is at 13, the next start at 14 and the next first line at 15, which is 12 + 3.
std::map<int, int> EarliestFirstLines(const PartRules& part) {
  std::map<int, int> maxPos;
  for (const NamedLines& nl : part.lines)
    if (nl.stages.size() == 1)  // a line that may fall on either side of a battle fixes neither
      for (int p : nl.positions) maxPos[nl.stages.front()] = std::max(maxPos[nl.stages.front()], p);
  std::map<int, int> earliestFirst;
  int earliest = 1;  // position 0 is the first section's [start]
  for (const Section& sec : part.sections) {
    earliestFirst[sec.stage] = earliest;
    const auto it = maxPos.find(sec.stage);
    // A section without named lines is taken to hold a single line, its first, since an empty
    // section is not allowed. The maximum also keeps a named position before the section's
    // earliest line from moving the count backwards.
    const int last = std::max(earliest, it == maxPos.end() ? earliest : it->second);
    earliest = last + 3;  // the last line, this section's [end], the next section's [start]
  }
  return earliestFirst;
}

void CheckPart(const Rules& rules, const PartRules& part, const std::array<std::optional<std::string>, 3>& texts,
               const Options& options, Report& report) {
  PartChecker(rules, part, options, report).Run(texts);
}

// A file that is absent leaves its text unset for PartChecker to judge, while one that exists but
// cannot be read goes to the unreadable list. An empty file counts as present, with an empty text.
Report CheckFolder(const std::filesystem::path& folder, const Rules& rules, const Options& options) {
  Report report;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    report.unreadable.push_back(folder.string() + ": not a folder");
    return report;
  }
  int found = 0;
  for (const PartRules& part : rules.parts) {
    std::array<std::optional<std::string>, 3> texts;
    bool readable = true;
    for (Language lang : kLanguages) {
      const auto path = folder / (part.asset + LanguageSuffix(lang) + ".tsv");
      if (!std::filesystem::exists(path, ec)) continue;
      // Counted before reading, so a folder whose scripts all fail to open is not also reported as
      // having none.
      ++found;
      std::ifstream in(path, std::ios::binary);
      std::ostringstream buf;
      if (in) buf << in.rdbuf();
      // A folder that bears a script's name can open as a stream on some systems, so it is tested
      // for explicitly.
      if (!in || std::filesystem::is_directory(path, ec) || in.bad()) {
        report.unreadable.push_back(path.string() + ": cannot be read");
        readable = false;
        continue;
      }
      texts[static_cast<std::size_t>(lang)] = buf.str();
    }
    // One unreadable language skips the whole part, because its unset text would otherwise be
    // reported as a missing script.
    if (readable) CheckPart(rules, part, texts, options, report);
  }
  // A folder without a single script is an input error with exit code 2, not a clean run, even
  // though each part has only left a note.
  if (found == 0) report.unreadable.push_back(folder.string() + ": no story scripts in this folder");
  return report;
}

}  // namespace story_check

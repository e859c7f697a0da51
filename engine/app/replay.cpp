/*
 * Writes a run of the game as lines of text and reads such a file back. The recorder puts down a
 * header with the starting conditions, then lines tagged with a frame number in rising order, then
 * the frame count and a digest of the final state. ReadReplay takes the same format through a
 * stage per header line and rebuilds the events, which QueueReplayInput can hand to Input again.
 * The Format functions and the parser must therefore change together. A file that breaks off among
 * its events still reads, because the recorder flushes after each frame that wrote something.
 */
#include "app/replay.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "app/app.h"
#include "core/hash.h"
#include "core/value_text.h"
#include "scene/registry.h"

namespace eng {

namespace {

constexpr std::string_view kMagic = "valdorra-replay";
// The duration a frame has when no dt line says otherwise; the recorder compares against exactly
// this float.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Larger than any screen (as --screen), and far past any touch the canvas can receive.
constexpr int kMaxSide = 8192;
constexpr float kMaxCoordinate = 1e6f;
constexpr int kMaxPointer = 1000;
// Lines past this are a damaged file (an hour of a window is about 220 000).
constexpr std::size_t kMaxEvents = 8'000'000;
// Bounds the memory one line can take when a damaged file has no line breaks.
constexpr std::size_t kMaxLine = 64 * 1024;

// The automation commands a recording keeps: those that reach into the game rather than act as a
// player. Nothing else may run from a replay file (`screenshot` would write files).
constexpr std::string_view kRecordedCommands[] = {"invoke", "set", "load", "rand", "slide"};

// Splits at every single space, so two spaces in a row or one at the end give an empty field and
// the field counts checked later fail. An empty line gives one empty field, which is why callers
// may read f[0] unasked. The views point into the line and last only as long as it does.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at <= line.size()) {
    std::size_t sp = line.find(' ', at);
    if (sp == std::string_view::npos) sp = line.size();
    out.push_back(line.substr(at, sp - at));
    at = sp + 1;
  }
  return out;
}

// Reads a whole number that must fill the text: "12" passes, while "12x", "+12", an empty text and
// a number too large for T all fail. A minus sign is accepted for signed types, so callers check
// the range themselves.
template <class T>
bool Whole(std::string_view s, T& out) {
  if (s.empty() || s[0] == '+' || s[0] == ' ') return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Reads a float and also refuses infinities, NaN and magnitudes above most; the bound itself is
// allowed.
bool Finite(std::string_view s, float& out, float most) {
  return ParseFloat(s, out) && !s.empty() && s[0] != ' ' && std::isfinite(out) && std::fabs(out) <= most;
}

// Splits at the first x, so "720x1280" gives 720 and 1280, and "720x1280x2" fails because Whole
// refuses the rest "1280x2". The outputs may already be written when it returns false.
bool Size(std::string_view s, int& w, int& h) {
  std::size_t x = s.find('x');
  return x != std::string_view::npos && Whole(s.substr(0, x), w) && Whole(s.substr(x + 1), h) && w >= 1 && h >= 1 &&
         w <= kMaxSide && h <= kMaxSide;
}

// Reads exactly four comma-separated numbers in the order FormatReplayStart writes them: top,
// bottom, left, right.
bool Insets(std::string_view s, SafeAreaInsets& out) {
  int v[4];
  for (int k = 0; k < 4; ++k) {
    std::size_t comma = s.find(',');
    // The first three numbers need a comma after them and the fourth must have none. So "0,0,12"
    // fails at the third number and "0,0,0,0,5" at the fourth.
    if ((k < 3) != (comma != std::string_view::npos)) return false;
    // Without a comma the position is npos, and substr then takes all that is left.
    if (!Whole(s.substr(0, comma), v[k]) || v[k] < 0 || v[k] > 100000) return false;
    s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// These words are the event names ParseEvent looks for, so a change here needs the same change
// there.
const char* PointerWord(PointerEvent::Type t) {
  switch (t) {
    case PointerEvent::Type::Down:
      return "down";
    case PointerEvent::Type::Move:
      return "move";
    case PointerEvent::Type::Up:
      return "up";
    case PointerEvent::Type::Wheel:
      return "wheel";
  }
  return "?";
}

// Pads to 16 digits, so digests of equal state are equal as text; the buffer has room for those
// and the terminator.
std::string Hex(std::uint64_t h) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

using Hash = eng::TextHash;

// Feeds an object and then its children, depth first, into the hash. Order counts: the same
// children in another order give another digest. A destroyed object is left out with everything
// below it, an inactive one is kept with its flag, and components whose class is not registered
// are passed over.
void HashTree(const Object& o, const Registry& registry, Hash& hash) {
  if (o.isDestroyed()) return;
  hash.Add(o.name());
  hash.Add(o.activeSelf() ? "1" : "0");
  hash.Add(FormatVec3(o.localPosition()));
  for (const auto& c : o.components())
    if (const ClassInfo* info = registry.FindByType(c->typeId())) {
      hash.Add(info->name);
      // Fields are hashed as their formatted text, so a change to a field's format changes the
      // digest even when the state is the same.
      for (const FieldInfo& f : info->fields) hash.Add(f.format(*c));
    }
  for (const auto& child : o.children()) HashTree(*child, registry, hash);
}

}  // namespace

// The number of frames a replay plays. With an 'end' line it is the recorded count; for a run cut
// short it is estimated from the last event. A quiet recording writes a tick after
// kReplayTickFrames frames, so that much may have passed unrecorded after the last line. With no
// events at all, last is -1 and the result is kReplayTickFrames, unless the cap is lower.
long Replay::FramesToRun() const {
  if (frames >= 0) return frames;
  long last = events.empty() ? -1 : events.back().frame;
  return std::min(kMaxReplayFrames, last + 1 + kReplayTickFrames);
}

// Writes the header in the order of ReadReplay's stages; the closing "start" line ends the list of
// settings, whose length is not written.
std::string FormatReplayStart(const ReplayStart& s) {
  std::string out = std::string(kMagic) + " " + std::to_string(kReplayVersion) + "\n";
  out += "build " + s.build + " " + s.commit + "\n";
  out += "seed " + std::to_string(s.seed) + "\n";
  out += "screen " + std::to_string(s.screenW) + "x" + std::to_string(s.screenH) + "\n";
  const SafeAreaInsets& a = s.safeArea;
  out += "safe-area " + std::to_string(a.top) + "," + std::to_string(a.bottom) + "," + std::to_string(a.left) + "," +
         std::to_string(a.right) + "\n";
  out += "lang " + s.language + "\n";
  for (auto& [key, v] : s.prefs) {
    const char* type = std::holds_alternative<int>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "bool";
    // The type goes into the line so that the reader restores the same alternative of the variant.
    // The reader splits at spaces and wants exactly four fields, so neither key nor value may
    // contain one.
    out += std::string("pref ") + type + " " + key + " " + Prefs::FormatValue(v) + "\n";
  }
  return out + "start\n";
}

// Gives one line without its line break, which ReplayRecorder::Line adds. Only the members
// belonging to the event's kind are read, so the others may hold leftovers.
std::string FormatReplayEvent(const ReplayEvent& e) {
  std::string out = std::to_string(e.frame) + " ";
  // Physical keys and pad buttons are stored by binding name, not by code; ParseEvent turns the
  // name back into the code through the same table.
  auto bindingName = [&](KeySource source) {
    const KeyBinding* b = FindBinding(source, e.code);
    return std::string(b ? b->name : "?");
  };
  switch (e.kind) {
    case ReplayEvent::Kind::Pointer: {
      const PointerEvent& p = e.pointer;
      out += std::string(PointerWord(p.type)) + " " + std::to_string(p.pointer) + " " + FormatFloat(p.position.x) +
             " " + FormatFloat(p.position.y);
      if (p.type == PointerEvent::Type::Wheel) out += " " + FormatFloat(p.wheel);
      return out;
    }
    case ReplayEvent::Kind::Key:
      return out + "key " + bindingName(KeySource::Keyboard) + (e.down ? " down" : " up");
    case ReplayEvent::Kind::Pad:
      return out + "pad " + bindingName(KeySource::Pad) + (e.down ? " down" : " up");
    case ReplayEvent::Kind::PressKey:
      return out + "press " + KeyName(e.key);
    case ReplayEvent::Kind::HoldKey:
      return out + "hold " + KeyName(e.key) + (e.down ? " down" : " up");
    case ReplayEvent::Kind::Focus:
      return out + (e.down ? "focus gained" : "focus lost");
    case ReplayEvent::Kind::Duration:
      return out + "dt " + FormatFloat(e.seconds);
    case ReplayEvent::Kind::Screen:
      return out + "screen " + std::to_string(e.width) + "x" + std::to_string(e.height);
    case ReplayEvent::Kind::Command:
      return out + "run " + e.command;
    case ReplayEvent::Kind::Restart:
      return out + "restart";
    case ReplayEvent::Kind::Tick:
      return out + "tick";
  }
  return out;
}

// Queues the event as the input it was recorded from. Physical keys go through Physical again,
// while script taps and holds go straight to the game key.
void QueueReplayInput(const ReplayEvent& e, Input& in) {
  switch (e.kind) {
    case ReplayEvent::Kind::Pointer:
      in.Pointer(e.pointer);
      break;
    case ReplayEvent::Kind::Key:
      in.Physical(KeySource::Keyboard, e.code, e.down);
      break;
    case ReplayEvent::Kind::Pad:
      in.Physical(KeySource::Pad, e.code, e.down);
      break;
    case ReplayEvent::Kind::PressKey:
      in.PressKey(e.key);
      break;
    case ReplayEvent::Kind::HoldKey:
      in.HoldKey(e.key, e.down);
      break;
    case ReplayEvent::Kind::Focus:
      in.SetFocus(e.down);
      break;
    // Durations, screen changes, commands, restarts and ticks are not input; whoever runs the
    // frames has to act on them.
    default:
      break;
  }
}

namespace {

// Reads one event line; empty on success, else what is wrong with it.
std::string ParseEvent(std::string_view line, ReplayEvent& e) {
  std::vector<std::string_view> f = Fields(line);
  if (f.size() < 2 || !Whole(f[0], e.frame) || e.frame < 0)
    return "expected FRAME EVENT, or 'end FRAMES' after the last event";
  if (e.frame > kMaxReplayFrames) return "frame " + std::string(f[0]) + " is past a day of play";
  std::string_view kind = f[1];
  // Checks for n arguments after the frame and the event name: a wheel line wants 4, so it must
  // have 6 fields. The text is empty when the count fits, which lets the later code index the
  // fields freely.
  auto want = [&](std::size_t n, const char* usage) -> std::string {
    return f.size() == n + 2 ? std::string() : std::string(kind) + " expects " + usage;
  };
  // Sets out even when the word is wrong (to false), so the returned value has to be checked.
  auto downUp = [&](std::string_view w, bool& out) {
    out = w == "down";
    return w == "down" || w == "up";
  };
  if (kind == "down" || kind == "move" || kind == "up" || kind == "wheel") {
    bool wheel = kind == "wheel";
    if (auto u = want(wheel ? 4 : 3, wheel ? "POINTER X Y AMOUNT" : "POINTER X Y"); !u.empty()) return u;
    e.kind = ReplayEvent::Kind::Pointer;
    e.pointer.type = kind == "down"   ? PointerEvent::Type::Down
                     : kind == "move" ? PointerEvent::Type::Move
                     : kind == "up"   ? PointerEvent::Type::Up
                                      : PointerEvent::Type::Wheel;
    if (!Whole(f[2], e.pointer.pointer) || e.pointer.pointer < 0 || e.pointer.pointer > kMaxPointer)
      return "pointer '" + std::string(f[2]) + "' is not 0 (the mouse) to " + std::to_string(kMaxPointer);
    if (!Finite(f[3], e.pointer.position.x, kMaxCoordinate) || !Finite(f[4], e.pointer.position.y, kMaxCoordinate))
      return "a point is two finite numbers, not '" + std::string(f[3]) + " " + std::string(f[4]) + "'";
    if (wheel && !Finite(f[5], e.pointer.wheel, kMaxCoordinate)) return "the wheel's amount is a finite number";
    return "";
  }
  if (kind == "key" || kind == "pad") {
    if (auto u = want(2, "NAME down|up"); !u.empty()) return u;
    KeySource source = kind == "key" ? KeySource::Keyboard : KeySource::Pad;
    const KeyBinding* b = FindBinding(source, f[2]);
    if (!b) return "no " + std::string(kind == "key" ? "key" : "pad button") + " is named '" + std::string(f[2]) + "'";
    if (!downUp(f[3], e.down)) return std::string(kind) + " expects NAME down|up";
    e.kind = kind == "key" ? ReplayEvent::Kind::Key : ReplayEvent::Kind::Pad;
    e.code = b->code;
    return "";
  }
  if (kind == "press" || kind == "hold") {
    bool hold = kind == "hold";
    if (auto u = want(hold ? 2 : 1, hold ? "KEY down|up" : "KEY"); !u.empty()) return u;
    auto k = KeyNamed(f[2]);
    if (!k) return "no game key is named '" + std::string(f[2]) + "'";
    if (hold && !downUp(f[3], e.down)) return "hold expects KEY down|up";
    e.kind = hold ? ReplayEvent::Kind::HoldKey : ReplayEvent::Kind::PressKey;
    e.key = *k;
    return "";
  }
  if (kind == "focus") {
    if (f.size() != 3 || (f[2] != "lost" && f[2] != "gained")) return "focus expects lost|gained";
    e.kind = ReplayEvent::Kind::Focus;
    e.down = f[2] == "gained";
    return "";
  }
  if (kind == "dt") {
    // Zero and one second are both allowed; the range check in Finite covers the upper end and the
    // second test the lower.
    if (f.size() != 3 || !Finite(f[2], e.seconds, 1) || e.seconds < 0) return "dt expects the seconds, 0 to 1";
    e.kind = ReplayEvent::Kind::Duration;
    return "";
  }
  if (kind == "screen") {
    if (f.size() != 3 || !Size(f[2], e.width, e.height))
      return "screen expects WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxSide);
    e.kind = ReplayEvent::Kind::Screen;
    return "";
  }
  if (kind == "run") {
    // The command is cut from the raw line instead of joined from the fields, which keeps its
    // spacing as recorded. In "12 run set A.b 3" the match is at 2, so the command starts at 7 and
    // is "set A.b 3".
    std::size_t at = line.find(" run ");
    e.command = at == std::string_view::npos ? std::string() : std::string(line.substr(at + 5));
    std::string_view name = std::string_view(e.command).substr(0, e.command.find(' '));
    // The name must match a listed command in full and something must follow it, so a bare "load"
    // is refused.
    for (std::string_view c : kRecordedCommands)
      if (name == c && e.command.size() > name.size()) {
        e.kind = ReplayEvent::Kind::Command;
        return "";
      }
    return "run expects one of the recorded automation commands (invoke, set, load, rand, slide) and its arguments";
  }
  if (kind == "restart" || kind == "tick") {
    if (f.size() != 2) return std::string(kind) + " takes nothing after it";
    e.kind = kind == "restart" ? ReplayEvent::Kind::Restart : ReplayEvent::Kind::Tick;
    return "";
  }
  return "unknown event '" + std::string(kind) + "'";
}

}  // namespace

// Reads the file line by line, with stage saying what the next line has to be. Another format
// version or build returns OtherBuild, anything unreadable Malformed, both with a message in
// error. out is reset first and may be partly filled after a failure, so it is meant for use only
// on Ok.
ReplayRead ReadReplay(std::istream& in, const std::string& name, Replay& out, std::string& error, bool anyBuild) {
  out = Replay{};
  int number = 0;
  std::string line;
  bool ended = false, haveDigest = false;
  // The header's lines, in their order.
  enum Stage {
    // The order matters beyond the header: the code compares stages with < and >= to tell whether
    // the header is complete and whether the run has ended.
    kMagicLine,
    kBuild,
    kSeed,
    kScreen,
    kSafeArea,
    kLang,
    kPrefs,
    kEvents,
    kDigest,
    kDone
  } stage = kMagicLine;
  auto bad = [&](const std::string& what) {
    error = name + ":" + std::to_string(number) + ": " + what;
    return ReplayRead::Malformed;
  };
  while (true) {
    // Read by hand because the code must know whether the line ended in a line break: one that did
    // not may be the remains of an interrupted write.
    line.clear();
    bool terminated = false;
    for (int c; (c = in.get()) != EOF;) {
      if (c == '\n') {
        terminated = true;
        break;
      }
      if (line.size() >= kMaxLine) {
        // The line has not been counted yet, so it is counted here to make the message point at
        // it.
        ++number;
        return bad("a line longer than " + std::to_string(kMaxLine) + " bytes");
      }
      line += static_cast<char>(c);
    }
    // Only the end of the file with nothing before it stops here; an empty line that has its line
    // break goes on to be judged by stage.
    if (!terminated && line.empty()) break;
    ++number;
    // Accepts files whose line ends were turned into CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view l = line;
    // Blank lines are ignored only after 'end'; earlier they are errors.
    if (l.empty() && stage >= kDigest) continue;
    std::vector<std::string_view> f = Fields(l);
    switch (stage) {
      case kMagicLine: {
        if (f.size() != 2 || f[0] != kMagic)
          return bad("not a Valdorra replay (it starts with 'valdorra-replay " + std::to_string(kReplayVersion) + "')");
        int version = 0;
        if (!Whole(f[1], version) || version < 1) return bad("the format version is a whole number");
        // Checked before any other header line is read, so a file of another format is reported as
        // such and not as damaged.
        if (version != kReplayVersion) {
          error = name + " is a replay of format " + std::string(f[1]) +
                  ", made by another build; this build reads format " + std::to_string(kReplayVersion);
          return ReplayRead::OtherBuild;
        }
        stage = kBuild;
        break;
      }
      case kBuild:
        if (f.size() != 3 || f[0] != "build" || f[1].empty() || f[2].empty())
          return bad("expected 'build ID COMMIT' on the second line");
        out.start.build = std::string(f[1]);
        out.start.commit = std::string(f[2]);
        // Only the build ID decides; the commit merely tells the user what to build. With anyBuild
        // the recorded ID is kept in out but not enforced.
        if (out.start.build != BuildId() && !anyBuild) {
          error = name + " was recorded by build " + out.start.build + " (commit " + out.start.commit +
                  "), this is build " + BuildId() + " (commit " + BuildCommit() + "): replay it on a build of commit " +
                  out.start.commit;
          return ReplayRead::OtherBuild;
        }
        stage = kSeed;
        break;
      case kSeed:
        if (f.size() != 2 || f[0] != "seed" || !Whole(f[1], out.start.seed)) return bad("expected 'seed N'");
        stage = kScreen;
        break;
      case kScreen:
        if (f.size() != 2 || f[0] != "screen" || !Size(f[1], out.start.screenW, out.start.screenH))
          return bad("expected 'screen WIDTHxHEIGHT', each 1 to " + std::to_string(kMaxSide));
        stage = kSafeArea;
        break;
      case kSafeArea:
        if (f.size() != 2 || f[0] != "safe-area" || !Insets(f[1], out.start.safeArea))
          return bad("expected 'safe-area TOP,BOTTOM,LEFT,RIGHT' in pixels");
        stage = kLang;
        break;
      case kLang:
        // Takes everything after "lang ", at least one character, so a name containing spaces
        // survives.
        if (l.size() <= 5 || l.substr(0, 5) != "lang ") return bad("expected 'lang NAME'");
        out.start.language = std::string(l.substr(5));
        stage = kPrefs;
        break;
      case kPrefs: {
        if (l == "start") {
          stage = kEvents;
          break;
        }
        if (f.size() != 4 || f[0] != "pref" || f[2].empty()) return bad("expected 'pref TYPE KEY VALUE' or 'start'");
        Prefs::Value v;
        int i = 0;
        float x = 0;
        bool b = false;
        if (f[1] == "int" && ParseInt(f[3], i))
          v = i;
        else if (f[1] == "float" && ParseFloat(f[3], x) && f[3][0] != ' ')
          v = x;
        else if (f[1] == "bool" && ParseBool(f[3], b))
          v = b;
        else
          return bad("'" + std::string(f[3]) + "' is not a value of type '" + std::string(f[1]) +
                     "' (int, float or bool)");
        // emplace leaves the first value in place and reports the duplicate, which is an error
        // here.
        if (!out.start.prefs.emplace(std::string(f[2]), v).second)
          return bad("the setting " + std::string(f[2]) + " is given twice");
        break;
      }
      case kEvents: {
        if (f[0] == "end") {
          long frames = -1;
          if (f.size() != 2 || !Whole(f[1], frames) || frames < 0 || frames > kMaxReplayFrames)
            return bad("expected 'end FRAMES'");
          // An event may carry a frame equal to the count, such as a command given after the last
          // frame ran; only a later one is refused.
          if (!out.events.empty() && out.events.back().frame > frames)
            return bad("the run ends at frame " + std::string(f[1]) + ", before its last event");
          out.frames = frames;
          ended = true;
          stage = kDigest;
          break;
        }
        ReplayEvent e;
        std::string what = ParseEvent(l, e);
        if (!what.empty()) {
          // The last line of a run cut short may be cut short itself.
          if (!terminated) break;
          return bad(what);
        }
        // Equal frames are fine, since one frame can have several events, and they stay in file
        // order. FramesToRun relies on the last event having the highest frame.
        if (!out.events.empty() && e.frame < out.events.back().frame)
          return bad("frame " + std::to_string(e.frame) + " comes after frame " +
                     std::to_string(out.events.back().frame));
        if (out.events.size() >= kMaxEvents) return bad("more than " + std::to_string(kMaxEvents) + " events");
        out.events.push_back(std::move(e));
        break;
      }
      case kDigest:
        // Only the first word is checked; the whole line is kept for comparison as text.
        if (l.substr(0, 7) != "digest ") return bad("expected the digest line after 'end'");
        out.digest = line;
        haveDigest = true;
        stage = kDone;
        break;
      case kDone:
        return bad("nothing may follow the digest line");
    }
    if (!terminated) break;
  }
  // The header is complete once "start" was read. A replay with no events after it is valid.
  if (stage < kEvents) {
    error = name + ": the replay's header is incomplete" +
            (number == 0 ? std::string(" (the file is empty)") : " (it stops at line " + std::to_string(number) + ")");
    return ReplayRead::Malformed;
  }
  // A run without 'end' was cut short and is accepted, but one that has it must carry its digest
  // too.
  if (ended && !haveDigest) {
    error = name + ": 'end' is not followed by the digest line";
    return ReplayRead::Malformed;
  }
  return ReplayRead::Ok;
}

// On failure file_ stays null and error_ says why; the other methods then do nothing, so callers
// need not test before each call. Binary mode keeps line breaks as a single LF on every platform.
ReplayRecorder::ReplayRecorder(const std::string& file) {
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) error_ = "cannot write the replay " + file + ": " + std::strerror(errno);
}

ReplayRecorder::~ReplayRecorder() {
  if (file_) std::fclose(file_);
}

// Only fills the stdio buffer; the callers flush once their group of lines is written.
void ReplayRecorder::Line(const std::string& text) {
  if (!file_) return;
  std::string l = text + "\n";
  std::fwrite(l.data(), 1, l.size(), file_);
}

// Has to come before the first Frame, both because the header leads the file and because the size
// stored here is what Frame compares against.
void ReplayRecorder::Start(const ReplayStart& start) {
  if (!file_) return;
  screenW_ = start.screenW;
  screenH_ = start.screenH;
  std::string text = FormatReplayStart(start);
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

// Records what differs from a plain frame, so a frame of 1/60 s with no input and no resize writes
// nothing. It reads the input queues without emptying them and must be called while they still
// hold this frame's input.
void ReplayRecorder::Frame(long frame, float seconds, const Input& input, int screenW, int screenH) {
  if (!file_ || ended_) return;
  std::size_t before = 0;
  auto add = [&](ReplayEvent e) {
    e.frame = frame;
    Line(FormatReplayEvent(e));
    ++before;
  };
  // One event is reused for all lines; values left from an earlier kind do no harm because
  // formatting looks only at those of the current kind.
  ReplayEvent e;
  if (screenW != screenW_ || screenH != screenH_) {
    screenW_ = screenW;
    screenH_ = screenH;
    e.kind = ReplayEvent::Kind::Screen;
    e.width = screenW;
    e.height = screenH;
    add(e);
  }
  if (seconds != kFrameSeconds) {
    e.kind = ReplayEvent::Kind::Duration;
    e.seconds = seconds;
    add(e);
  }
  // Keys and pointers sit in separate queues: order is kept within each, but all keys of a frame
  // are written before its pointers.
  for (const Input::Queued& q : input.queuedKeys()) {
    e.down = q.down;
    e.key = q.key;
    if (q.kind == Input::Queued::Kind::Focus) {
      e.kind = ReplayEvent::Kind::Focus;
    } else if (q.holder.first == Input::kScriptTap) {
      e.kind = ReplayEvent::Kind::PressKey;
    } else if (q.holder.first == Input::kScriptHold) {
      e.kind = ReplayEvent::Kind::HoldKey;
    } else {
      e.kind = q.holder.first == static_cast<int>(KeySource::Pad) ? ReplayEvent::Kind::Pad : ReplayEvent::Kind::Key;
      e.code = q.holder.second;
    }
    add(e);
  }
  for (const PointerEvent& p : input.queuedPointers()) {
    e.kind = ReplayEvent::Kind::Pointer;
    e.pointer = p;
    add(e);
  }
  // Marks a long quiet stretch, so that a recording that breaks off still shows roughly how far it
  // got. Any line written by a frame, a command or a restart starts the count again.
  if (before == 0 && frame - lastLine_ >= kReplayTickFrames) {
    e.kind = ReplayEvent::Kind::Tick;
    add(e);
  }
  if (before > 0) {
    lastLine_ = frame;
    std::fflush(file_);
  }
}

// Written and flushed at once, so the command is in the file even if the game does not survive it.
// The line must start with one of kRecordedCommands to be readable again.
void ReplayRecorder::Command(long frame, const std::string& line) {
  if (!file_ || ended_) return;
  ReplayEvent e;
  e.frame = frame;
  e.kind = ReplayEvent::Kind::Command;
  e.command = line;
  Line(FormatReplayEvent(e));
  lastLine_ = frame;
  std::fflush(file_);
}

void ReplayRecorder::Restart(long frame) {
  if (!file_ || ended_) return;
  ReplayEvent e;
  e.frame = frame;
  e.kind = ReplayEvent::Kind::Restart;
  Line(FormatReplayEvent(e));
  lastLine_ = frame;
  std::fflush(file_);
}

// Writes the two closing lines and sets ended_, after which nothing more is recorded; ReadReplay
// refuses any text after the digest. The digest has to start with "digest ", as StateDigest makes
// it.
void ReplayRecorder::End(long frames, const std::string& digest) {
  if (!file_ || ended_) return;
  Line("end " + std::to_string(frames));
  Line(digest);
  std::fflush(file_);
  ended_ = true;
}

// Sums up the state in one line: readable values first, to show where two runs differ, then a hash
// over the persistent objects and the scene's objects, in that order.
std::string StateDigest(App& app) {
  World& w = app.world();
  Registry& registry = app.registry();
  std::string out = "digest frames=" + std::to_string(app.frame()) + " scene=" + w.activeSceneName();
  for (const std::string& name : app.hooks().digestFields) {
    std::size_t dot = name.find('.');
    const ClassInfo* info = registry.Find(name.substr(0, dot));
    // A name without a dot, an unknown class or an unknown field leaves this null, and the entry
    // is skipped instead of failing the digest.
    const FieldInfo* field = info && dot != std::string::npos ? info->FindField(name.substr(dot + 1)) : nullptr;
    Component* c = field ? w.FindUniqueComponent(info->name) : nullptr;
    if (c) out += " " + name + "=" + field->format(*c);
  }
  out += " timescale=" + FormatFloat(w.timeScale()) + " prefs=";
  // Puts commas only between settings, as in "a:1,b:2"; with no settings the list stays empty.
  bool first = true;
  for (auto& [key, v] : app.prefs().values()) {
    out += (first ? "" : ",") + key + ":" + Prefs::FormatValue(v);
    first = false;
  }
  Hash hash;
  HashTree(w.persistentRoot(), registry, hash);
  HashTree(w.sceneRoot(), registry, hash);
  return out + " state=" + Hex(hash.h);
}

}  // namespace eng

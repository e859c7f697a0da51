/*
 * Runs automation scripts against the application. Read flattens a script and its includes into
 * one list of lines and links each block's lines by index; Run then walks that list with a program
 * counter, handling the block words itself and passing the rest to Execute, which finds the
 * command in a table. Commands look up values and objects through Evaluate and ResolveObject,
 * queue input, and let time pass through Frames. An outcome of Failed ends the script with 1, a
 * ScriptError with 2. A mismatch between queued random values and the game's draws is kept aside
 * and reported at the line that was running.
 */
#include "automation/script_runner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <utility>

#include "anim/animator.h"
#include "app/app.h"
#include "app/replay.h"
#include "audio/audio.h"
#include "scene/call.h"
#include "scene/field_traits.h"
#include "scene/graphic.h"
#include "ui/event_system.h"
#include "ui/widgets.h"

namespace eng {

namespace {

// Also drops a carriage return, so scripts with Windows line ends read the same. Text of blanks
// alone gives "".
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Splits off the first word; `rest` keeps the remainder as written (values may hold spaces).
std::string Word(std::string& rest) {
  rest = Trim(rest);
  // With a single word left `sp` is npos: the substring is the whole text and `rest` becomes
  // empty. Empty text gives an empty word.
  std::size_t sp = rest.find_first_of(" \t");
  std::string w = rest.substr(0, sp);
  rest = sp == std::string::npos ? "" : Trim(rest.substr(sp));
  return w;
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Rounds up, so a wait lasts at least the time asked: 0.06 s is 3.6 frames and becomes 4. The
// small subtraction keeps a product that rounding left a hair above a whole number from costing an
// extra frame. Negative times give 0.
int FramesFor(double seconds) { return std::max(0, static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

// The whole text must be a number: "3x" and "" are refused. `out` is written even on failure, so a
// caller must not go on with it then.
bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}

const char* kProperties[] = {"shown", "active",       "text",  "sprite",   "color", "alpha", "position",       "scale",
                             "value", "interactable", "index", "children", "size",  "fill",  "normalizedTime", "name"};

bool IsProperty(std::string_view p) {
  for (const char* k : kProperties)
    if (p == k) return true;
  return false;
}

// Every value comes back as text, ready to be compared with a script's words. A missing component
// or unknown property gives nullopt and sets `error`.
std::optional<std::string> ObjectProperty(Object* o, const std::string& prop, std::string& error) {
  // "shown" is the object's own switch; "active" also needs its parents to be on, so an object can
  // be shown and yet not active.
  if (prop == "shown") return std::string(o->activeSelf() ? "true" : "false");
  if (prop == "active") return std::string(o->activeInHierarchy() ? "true" : "false");
  if (prop == "name") return o->name();
  if (prop == "position") return FormatVec3(o->localPosition());
  if (prop == "scale") return FormatVec3(o->localScale());
  if (prop == "index") return std::to_string(o->GetSiblingIndex());
  if (prop == "size") return FormatFloat(o->size().x) + "," + FormatFloat(o->size().y);
  if (prop == "children") {
    // Destroyed children can still be in the list, so they are skipped here rather than taking the
    // list's size.
    int n = 0;
    for (auto& c : o->children())
      if (!c->isDestroyed()) ++n;
    return std::to_string(n);
  }
  if (prop == "text") {
    if (Text* t = o->Get<Text>()) return t->text;
    error = o->Path() + " has no text";
    return std::nullopt;
  }
  if (prop == "sprite") {
    // A picture without a sprite is a valid answer, "null"; a missing Image is an error.
    if (Image* i = o->Get<Image>()) return i->sprite ? i->sprite->Name() : std::string("null");
    error = o->Path() + " has no picture";
    return std::nullopt;
  }
  if (prop == "color" || prop == "alpha") {
    Graphic* g = FirstGraphic(*o);
    if (!g || !g->colorTarget()) {
      error = o->Path() + " has no picture or text";
      return std::nullopt;
    }
    Color c = *g->colorTarget();
    return prop == "color" ? FormatColor(c) : FormatFloat(c.a);
  }
  if (prop == "fill") {
    if (Image* i = o->Get<Image>()) return FormatFloat(i->fillAmount);
    error = o->Path() + " has no picture";
    return std::nullopt;
  }
  if (prop == "value") {
    if (Slider* s = o->Get<Slider>()) return FormatFloat(s->value());
    if (ScrollBar* s = o->Get<ScrollBar>()) return FormatFloat(s->value());
    error = o->Path() + " has no slider or scroll bar";
    return std::nullopt;
  }
  if (prop == "interactable") {
    if (Button* b = o->Get<Button>()) return std::string(b->interactable ? "true" : "false");
    if (Slider* s = o->Get<Slider>()) return std::string(s->interactable ? "true" : "false");
    error = o->Path() + " has no button";
    return std::nullopt;
  }
  if (prop == "normalizedTime") {
    if (Animator* a = o->Get<Animator>()) return FormatFloat(a->normalizedTime());
    error = o->Path() + " has no animator";
    return std::nullopt;
  }
  error = "unknown property '" + prop + "'";
  return std::nullopt;
}

// "GO_Button[3]" → ("GO_Button", 3); no index gives -1.
bool SplitIndex(const std::string& s, std::string& name, int& index, std::string& error) {
  index = -1;
  std::size_t br = s.find('[');
  if (br == std::string::npos) {
    name = s;
    return true;
  }
  name = s.substr(0, br);
  if (s.back() != ']') {
    error = "expected NAME[INDEX] in '" + s + "'";
    return false;
  }
  // For "GO_Button[3]" the bracket is at 9 and the length is 12, so one character from position 10
  // is taken: "3".
  std::string num = s.substr(br + 1, s.size() - br - 2);
  // A negative index is refused because -1 tells the caller that no index was written.
  if (!ParseInt(num, index) || index < 0) {
    error = "bad index in '" + s + "'";
    return false;
  }
  return true;
}

}  // namespace

// Lines from standard input have no folder, so their includes are looked up from the working
// directory. Nothing runs until the whole script has been read, so a broken block or a missing
// include stops it before the first command.
int ScriptRunner::RunFile(const std::string& file) {
  std::vector<ScriptLine> lines;
  std::string message;
  if (file == "-") {
    if (!Read(std::cin, "<stdin>", "", lines, 0, message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    }
  } else {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "valdorra: cannot read script '%s'\n", file.c_str());
      return 2;
    }
    std::size_t slash = file.find_last_of('/');
    // The folder keeps its final slash, since Read joins it to an include's path as it is:
    // "a/b.txt" gives "a/".
    if (!Read(in, file, slash == std::string::npos ? "" : file.substr(0, slash + 1), lines, 0, message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    }
  }
  return Run(lines);
}

int ScriptRunner::Run(std::istream& in, const std::string& name) {
  std::vector<ScriptLine> lines;
  std::string message;
  if (!Read(in, name, "", lines, 0, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }
  return Run(lines);
}

// Appends to `out`, calling itself for each include. `depth` is 0 for the outermost script; false
// leaves the reason in `message`, with the file and line it concerns.
bool ScriptRunner::Read(std::istream& in, const std::string& name, const std::string& dir, std::vector<ScriptLine>& out,
                        int depth, std::string& message) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines and comments are counted too, so messages give the line number an editor shows.
    ++number;
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::string rest = t;
    std::string command = Word(rest);
    if (command != "include") {
      ScriptLine l{name, number, t, command, {rest, Words(rest)}};
      out.push_back(std::move(l));
      continue;
    }
    // Another script's lines, as if written here; its path is relative to this script's folder.
    auto where = [&] { return name + ":" + std::to_string(number) + ": "; };
    if (rest.empty()) {
      message = where() + "include expects FILE";
      return false;
    }
    // Also ends a script that includes itself. The outermost script is depth 0 and a script at
    // depth 8 may include no more, so eight levels fit below the first.
    if (depth >= 8) {
      message = where() + "include: scripts include each other too deeply";
      return false;
    }
    std::string path = !rest.empty() && rest[0] == '/' ? rest : dir + rest;
    std::ifstream inc(path);
    if (!inc) {
      message = where() + "include: cannot read '" + path + "'";
      return false;
    }
    std::size_t slash = path.find_last_of('/');
    if (!Read(inc, path, slash == std::string::npos ? "" : path.substr(0, slash + 1), out, depth + 1, message))
      return false;
  }
  // Blocks are matched once, over the flattened list, so an `if` may be closed by an `end` that
  // came from an included script.
  if (depth > 0) return true;
  // Match the blocks: an `if` with its `else` and `end`, a `repeat-until` with its `end`.
  std::vector<std::size_t> open;
  auto first = [&](std::size_t i) { return out[i].name; };
  auto at = [&](std::size_t i) { return out[i].file + ":" + std::to_string(out[i].number) + ": "; };
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::string w = first(i);
    if (w == "if" || w == "repeat-until") {
      open.push_back(i);
    } else if (w == "else") {
      // The innermost open block must be an `if` whose jump is still unset; a set jump means it
      // already has an `else`.
      if (open.empty() || first(open.back()) != "if" || out[open.back()].jump >= 0) {
        message = at(i) + "'else' without an 'if' to belong to";
        return false;
      }
      // With `if` at 0, `else` at 2 and `end` at 4, the `if` jumps to 2 and the `else` to 4. Run
      // goes on one past the jump: a false condition continues at 3, and a finished `if` branch
      // meets the `else` and continues at 5.
      out[open.back()].jump = static_cast<int>(i);
    } else if (w == "end") {
      if (open.empty()) {
        message = at(i) + "'end' without an 'if' or 'repeat-until' to close";
        return false;
      }
      std::size_t opener = open.back();
      open.pop_back();
      // The way back for a loop: Run returns from the `end` to this line to test the condition
      // again.
      out[i].opener = static_cast<int>(opener);
      // With an `else` in between, the `end` is linked from the `else`; otherwise the opener
      // itself jumps to it.
      if (out[opener].jump >= 0)
        out[static_cast<std::size_t>(out[opener].jump)].jump = static_cast<int>(i);
      else
        out[opener].jump = static_cast<int>(i);
      if (first(opener) == "repeat-until") out[opener].jump = static_cast<int>(i);
    }
  }
  // The innermost unclosed block is the one named.
  if (!open.empty()) {
    message = at(open.back()) + "'" + first(open.back()) + "' has no 'end'";
    return false;
  }
  return true;
}

// Needs lines whose blocks Read has matched, since jump and opener are used as indexes. Returns 0
// when the script ran through, 1 when a check or a wait failed, 2 when the script itself is at
// fault.
int ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
  WatchRandomDraws();
  // One entry for each `repeat-until` being run, the innermost last. `start` and `limit` count
  // frames for the time limit over all passes; `pass` is the frame count when the current pass
  // began.
  struct Loop {
    std::size_t opener;
    long start, limit, pass;
  };
  std::vector<Loop> loops;
  std::size_t pc = 0;
  while (pc < lines.size()) {
    const ScriptLine& l = lines[pc];
    const std::string& name = l.name;
    const std::vector<std::string>& words = l.args.words;
    std::string message;
    Outcome o = Outcome::Ok;
    std::size_t next = pc + 1;
    if (name == "if" || name == "repeat-until") {
      // The usage check below also reads the optional third word into `timeout`; without one the
      // loop has 30 s.
      double timeout = 30;
      bool usage = name == "if"
                       ? words.size() != 2
                       : words.size() < 2 || words.size() > 3 || (words.size() == 3 && !ParseNumber(words[2], timeout));
      // Goes in as the expression and is replaced by its value in the call to Value.
      std::string v = usage ? "" : words[0];
      if (usage) {
        o = Outcome::ScriptError;
        message = name + (name == "if" ? " expects EXPR VALUE" : " expects EXPR VALUE [SECONDS]");
      } else if (!Value(v, message)) {
        o = Outcome::ScriptError;
      } else if (name == "if") {
        // A false condition goes on after its `else` (or its `end`).
        if (v != words[1]) next = static_cast<std::size_t>(l.jump) + 1;
      } else {
        // Pushed on first arrival alone. Coming back from `end` finds the entry on top, so the
        // limit covers the whole loop and not a single pass. A finished loop is popped, so an
        // inner loop gets a fresh limit each time the outer one reaches it.
        if (loops.empty() || loops.back().opener != pc) loops.push_back({pc, frames_, FramesFor(timeout), frames_});
        Loop& loop = loops.back();
        // The value is tested before the limit, so one that arrives on the last allowed frame
        // still counts. If it holds at first, the body is skipped entirely.
        if (v == words[1]) {
          loops.pop_back();
          next = static_cast<std::size_t>(l.jump) + 1;
        } else if (frames_ - loop.start >= loop.limit) {
          o = Outcome::Failed;
          message = words[0] + " stayed " + v + " (repeated until " + words[1] + ")";
        } else {
          loop.pass = frames_;
        }
      }
    } else if (name == "else") {
      next = static_cast<std::size_t>(l.jump) + 1;  // the `if` branch has run
    } else if (name == "end") {
      // The `end` of an `if` has nothing to do and falls through to the next line.
      if (l.opener >= 0) {
        if (lines[static_cast<std::size_t>(l.opener)].name == "repeat-until") {
          // Every pass lets time run, so a loop that only looks still waits for the game.
          if (!loops.empty() && loops.back().pass == frames_) Frames(1);
          next = static_cast<std::size_t>(l.opener);
        }
      }
    } else {
      o = Execute(l.name, l.args, message);
    }
    // The callback cannot stop the script from within a frame, so its note is picked up after the
    // command. A failure of the command itself is reported first.
    if (o == Outcome::Ok && !randomMismatch_.empty()) {
      o = Outcome::ScriptError;
      message = randomMismatch_;
    }
    if (o == Outcome::Failed) {
      // A failed check also prints the script line as written, since the message alone may not
      // show what was asked.
      std::fprintf(stderr, "%s:%d: %s\n  %s\n", l.file.c_str(), l.number, l.text.c_str(), message.c_str());
      return 1;
    }
    if (o == Outcome::ScriptError) {
      std::fprintf(stderr, "%s:%d: %s\n", l.file.c_str(), l.number, message.c_str());
      return 2;
    }
    pc = next;
  }
  // A value queued for a draw that never came would have gone to some later draw: the script meant
  // something else than what happened.
  if (std::size_t left = app_.world().random().QueuedCount(); left > 0) {
    std::fprintf(stderr, "%s: %zu queued random value%s never drawn\n",
                 lines.empty() ? "script" : lines.back().file.c_str(), left, left == 1 ? " was" : "s were");
    return 2;
  }
  return 0;
}

// The one place where commands let time pass. The frame runner, when set, replaces the plain 1/60
// s frame, which is how a replay gives a recorded slide or load its recorded input and length.
// Stops early on a random mismatch, so the game does not run on past the wrong draw.
void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n && randomMismatch_.empty(); ++i) {
    if (frameRunner_)
      frameRunner_();
    else
      app_.RunFrame(1.0f / 60.0f);
    // Counts the frames this runner has asked for, not the application's own count; the limits of
    // `repeat-until` are measured with it.
    ++frames_;
  }
}

// Runs one command outside a script. Block words and `include` are handled by Run and Read, so
// here they fail as unknown commands.
bool ScriptRunner::RunCommand(const std::string& line, std::string& message) {
  return Execute(Trim(line), message) == Outcome::Ok;
}

// Tries the fixed names first, then a component class before the first dot, then an object with a
// known property after the last dot. The order matters: a fixed name or a class hides an object of
// the same name. On failure returns nullopt and sets `error`.
std::optional<std::string> ScriptRunner::Evaluate(const std::string& expr, std::string& error) {
  World& w = app_.world();
  Device& d = app_.device();
  if (expr == "scene") return w.activeSceneName();
  if (expr == "timescale") return FormatFloat(w.timeScale());
  if (expr == "listener.volume") return FormatFloat(app_.audio().listenerVolume());
  if (expr == "music" || expr == "music.playing" || expr == "music.volume" || expr == "music.time") {
    // The first enabled source marked as a stream counts as the music. With none, the answers are
    // an empty name, "false" and zero rather than errors, so a script can check for silence.
    AudioSource* music = nullptr;
    for (AudioSource* s : w.EnabledOfType<AudioSource>())
      if (s->stream) {
        music = s;
        break;
      }
    if (expr == "music") return music ? music->clip() : std::string();
    if (expr == "music.playing") return std::string(music && music->isPlaying() ? "true" : "false");
    if (expr == "music.time") return FormatFloat(music ? static_cast<float>(music->playedSeconds()) : 0.0f);
    return music ? FormatFloat(music->volume()) : std::string("0");
  }
  if (expr == "sounds") {
    std::string out;
    for (auto& s : app_.audio().TakeEffects()) out += (out.empty() ? "" : ",") + s;
    return out;
  }
  if (expr == "vibrations") return std::to_string(d.vibrationCount());
  if (expr == "urls") {
    std::string out;
    for (auto& u : d.openedUrls()) out += (out.empty() ? "" : ",") + u;
    return out;
  }
  if (expr == "shares" || expr == "shares.subject") {
    std::string out;
    for (auto& s : d.shares()) out += (out.empty() ? "" : " | ") + (expr == "shares" ? s.text : s.subject);
    return out;
  }
  if (expr == "focus") return std::string(app_.input().HasFocus() ? "true" : "false");
  if (expr == "keys") {
    std::string out;
    for (int k = 0; k < kKeyCount; ++k)
      if (app_.input().GetKey(static_cast<Key>(k)))
        out += (out.empty() ? "" : ",") + std::string(KeyName(static_cast<Key>(k)));
    return out;
  }
  if (expr == "quit-requested") return std::string(d.quitRequested() ? "true" : "false");
  // Must be tested before "prefs.", which this longer prefix also begins with; otherwise the key
  // would be looked up as "saved." and the rest.
  if (expr.rfind("prefs.saved.", 0) == 0) return app_.prefs().SavedText(expr.substr(12));
  if (expr.rfind("prefs.", 0) == 0) {
    auto& v = app_.prefs().values();
    auto it = v.find(expr.substr(6));
    // A missing key is an answer, "absent", so a script can expect that a setting was not made.
    return it == v.end() ? std::string("absent") : Prefs::FormatValue(it->second);
  }

  // Component.field[k].property
  std::size_t dot = expr.find('.');
  std::string head = expr.substr(0, dot);
  if (const ClassInfo* info = app_.registry().Find(head)) {
    Component* c = Unique(head);
    if (!c) {
      error = "there is no single " + head + " in the scene";
      return std::nullopt;
    }
    // A class name alone gives the path of its object, which ResolveObject can turn back into the
    // object.
    if (dot == std::string::npos) return c->object()->Path();
    std::string rest = expr.substr(dot + 1);
    // An index may itself be an expression (`iSkillKinds[GameController.iSkillIndex]`): the
    // property's dot is the first one after the brackets.
    std::size_t close = rest.find('[') == std::string::npos ? 0 : rest.find(']');
    // In `iSkillKinds[GameController.iSkillIndex].text` the search starts at the closing bracket
    // and finds the dot before `text`, not the one inside the brackets.
    std::size_t pdot = rest.find('.', close == std::string::npos ? 0 : close);
    std::string fieldPart = rest.substr(0, pdot);
    std::string prop = pdot == std::string::npos ? "" : rest.substr(pdot + 1);
    if (std::size_t br = fieldPart.find('['); br != std::string::npos && fieldPart.back() == ']') {
      std::string inner = fieldPart.substr(br + 1, fieldPart.size() - br - 2);
      int k;
      if (!ParseInt(inner, k)) {
        // The inner value replaces its expression: if it is 2, the field part becomes
        // `iSkillKinds[2]`. A value that is no whole number is then refused by SplitIndex.
        auto v = Evaluate(inner, error);
        if (!v) return std::nullopt;
        fieldPart = fieldPart.substr(0, br + 1) + *v + "]";
      }
    }
    std::string fname;
    int index;
    if (!SplitIndex(fieldPart, fname, index, error)) return std::nullopt;
    const FieldInfo* f = info->FindField(fname);
    if (!f) {
      error = head + " has no field '" + fname + "'";
      return std::nullopt;
    }
    // With neither index nor property the field prints itself in full, a list included.
    if (prop.empty() && index < 0) return f->format(*c);
    if (!f->objects) {
      if (index >= 0 && f->isList && prop.empty()) {
        // Element of a list of values: split the printed list.
        std::string all = f->format(*c);
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
          std::size_t comma = all.find(',', start);
          // For the last part `comma` is npos; the length is then larger than what is left and
          // substr stops at the end. Empty elements between commas keep their place, so the
          // indexes stay right.
          parts.push_back(all.substr(start, comma - start));
          if (comma == std::string::npos) break;
          start = comma + 1;
        }
        if (static_cast<std::size_t>(index) >= parts.size()) {
          error = fname + " has no element " + std::to_string(index);
          return std::nullopt;
        }
        return parts[static_cast<std::size_t>(index)];
      }
      error = fname + " does not refer to an object";
      return std::nullopt;
    }
    // Single references and lists both come as a list here; without an index the first entry is
    // meant.
    std::vector<Object*> objs = f->objects(*c);
    Object* o = nullptr;
    if (index >= 0) {
      if (static_cast<std::size_t>(index) >= objs.size()) {
        error = fname + " has no element " + std::to_string(index);
        return std::nullopt;
      }
      o = objs[static_cast<std::size_t>(index)];
    } else {
      o = objs.empty() ? nullptr : objs.front();
    }
    // An empty reference can be printed or compared as "null", but asking for a property of it is
    // an error.
    if (prop.empty()) return o ? o->Path() : std::string("null");
    if (!o) {
      error = expr + ": the reference is empty";
      return std::nullopt;
    }
    return ObjectProperty(o, prop, error);
  }

  // OBJECT.property
  std::size_t last = expr.rfind('.');
  // The last dot is used, so an object's path may hold dots of its own; what follows must be a
  // known property.
  if (last == std::string::npos || !IsProperty(expr.substr(last + 1))) {
    error = "unknown expression '" + expr + "'";
    return std::nullopt;
  }
  Object* o = ResolveObject(expr.substr(0, last), error);
  if (!o) return std::nullopt;
  return ObjectProperty(o, expr.substr(last + 1), error);
}

// Finds the one component of a class and remembers it. The entry holds while the world and its
// structure generation are unchanged; "none" is remembered too, so a loop waiting on a missing
// component does not search on every pass.
Component* ScriptRunner::Unique(const std::string& className) {
  World& w = app_.world();
  auto it = unique_.find(className);
  if (it != unique_.end() && it->second.world == &w && it->second.generation == w.structureGeneration())
    return it->second.component;
  Component* c = w.FindUniqueComponent(className);
  unique_[className] = {&w, w.structureGeneration(), c};
  return c;
}

// Reads the target as a component expression, then as a path, then as a bare name. `error` must be
// empty on entry, because after Evaluate any text in it is taken as a failure.
Object* ScriptRunner::ResolveObject(const std::string& target, std::string& error) {
  World& w = app_.world();
  std::size_t dot = target.find('.');
  if (dot != std::string::npos && app_.registry().Find(target.substr(0, dot))) {
    // The expression's value is a path in text form, looked up again as an object. A field that
    // holds plain text or a number therefore ends in "refers to no object".
    std::string value = Evaluate(target, error).value_or("");
    if (!error.empty()) return nullptr;
    Object* o = value == "null" ? nullptr : w.FindPath(value);
    if (!o) error = target + " refers to no object";
    return o;
  }
  if (Object* o = w.FindPath(target)) return o;
  // A name without a slash may stand for an object anywhere, but just when a single one bears it;
  // guessing between several could act on the wrong one.
  if (target.find('/') == std::string::npos) {
    auto all = w.FindAllNamed(target);
    if (all.size() == 1) return all.front();
    if (all.size() > 1) {
      error = "more than one object is named '" + target + "'; give its path";
      return nullptr;
    }
  }
  error = "no object '" + target + "' in scene " + w.activeSceneName();
  return nullptr;
}

// Splits "Class.member" at the first dot and finds the class's single component. An unknown class,
// a missing dot, and no or several components all end in the same message. The member's name is
// not checked here; the caller looks it up.
Component* ScriptRunner::MemberOf(const std::string& target, const ClassInfo*& info, std::string& member,
                                  std::string& message) {
  std::size_t dot = target.find('.');
  info = dot == std::string::npos ? nullptr : app_.registry().Find(target.substr(0, dot));
  Component* c = info ? Unique(info->name) : nullptr;
  if (!c) {
    message = "no single component for '" + target + "'";
    return nullptr;
  }
  member = target.substr(dot + 1);
  return c;
}

// Makes sure a touch at the target's centre would really reach it, as a player's would. `point` is
// set on success alone; `what` and `touch` are words for the message.
ScriptRunner::Outcome ScriptRunner::AimAt(Object* target, const std::string& what, const char* touch, Vec2& point,
                                          std::string& message) {
  if (!target->activeInHierarchy()) {
    message = "cannot " + what + ": it is not shown";
    return Outcome::ScriptError;
  }
  Rect r = WorldRect(*target);
  if (r.w <= 0 || r.h <= 0) {
    message = "cannot " + what + ": it has no size on screen";
    return Outcome::ScriptError;
  }
  Hit hit = HitTest(app_.world(), {r.cx, r.cy});
  bool inside = false;
  // The hit may be a child, such as a label on a button, so the target may be any ancestor of it.
  // Something lying over the target is not below it, and is named in the message.
  for (Object* o = hit.object; o; o = o->parent())
    if (o == target) inside = true;
  if (!inside) {
    message = "cannot " + what + ": " + (hit.object ? hit.object->Path() : std::string("nothing")) +
              " would take the " + touch;
    return Outcome::ScriptError;
  }
  point = {r.cx, r.cy};
  return Outcome::Ok;
}

// Down and up are queued together and handled in one frame.
ScriptRunner::Outcome ScriptRunner::Click(Object* target, const std::string& what, std::string& message) {
  Vec2 p;
  if (Outcome o = AimAt(target, "click " + what, "tap", p, message); o != Outcome::Ok) return o;
  app_.input().Pointer({PointerEvent::Type::Down, p});
  app_.input().Pointer({PointerEvent::Type::Up, p});
  Frames(1);
  return Outcome::Ok;
}

// Replaces the expression with its value in place. On failure `expr` is left as it was, and the
// reason goes to `message`.
bool ScriptRunner::Value(std::string& expr, std::string& message) {
  std::string err;
  auto v = Evaluate(expr, err);
  if (!v) {
    message = err;
    return false;
  }
  expr = *v;
  return true;
}

// Keeps the first mismatch, which is the cause; later ones may follow from it. Once it is set,
// Frames runs nothing more.
void ScriptRunner::WatchRandomDraws() {
  app_.world().random().OnQueuedMismatch([this](const std::string& m) {
    if (randomMismatch_.empty()) randomMismatch_ = m;
  });
}

// Name, usage text, least and most words after the name, and the method; -1 sets no upper limit.
// Execute checks the counts before the call, so a method may read its required words without
// testing for them. Rows that take an object, a value or a file name often have -1 because these
// may hold spaces and are read from `rest`.
const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"frames", "N", 1, 1, &ScriptRunner::CmdFrames},
    {"wait", "SECONDS", 1, 1, &ScriptRunner::CmdWait},
    {"wait-scene", "NAME [SECONDS]", 1, 2, &ScriptRunner::CmdWaitScene},
    {"wait-until", "EXPR VALUE [SECONDS]", 2, 3, &ScriptRunner::CmdWaitUntil},
    {"click", "TARGET", 1, -1, &ScriptRunner::CmdClick},
    {"press", "Class.Handler", 1, -1, &ScriptRunner::CmdPress},
    {"tap", "X Y", 2, 2, &ScriptRunner::CmdTap},
    {"drag", "X1 Y1 X2 Y2", 4, 4, &ScriptRunner::CmdDrag},
    {"wheel", "X Y NOTCHES", 3, 3, &ScriptRunner::CmdWheel},
    {"touch", "down|move|up FINGER X Y|TARGET [down|move|up FINGER …] (up needs no point)", 2, -1,
     &ScriptRunner::CmdTouch},
    {"slide", "TARGET VALUE", 2, 2, &ScriptRunner::CmdSlide},
    {"key", "back|left|right|up|space|enter [down|up]", 1, 2, &ScriptRunner::CmdKey},
    {"pad", "BUTTON [down|up]", 1, 2, &ScriptRunner::CmdPad},
    {"focus", "lost|gained", 1, 1, &ScriptRunner::CmdFocus},
    {"invoke", "Class.Method [ARG]", 1, -1, &ScriptRunner::CmdInvoke},
    {"set", "Class.field VALUE", 1, -1, &ScriptRunner::CmdSet},
    {"load", "SCENE", 1, -1, &ScriptRunner::CmdLoad},
    {"restart", "", 0, 0, &ScriptRunner::CmdRestart},
    {"rand", "V1 V2 …", 1, -1, &ScriptRunner::CmdRand},
    {"print", "EXPR", 1, -1, &ScriptRunner::CmdPrint},
    {"expect", "EXPR VALUE", 1, -1, &ScriptRunner::CmdExpect},
    {"expect-near", "EXPR NUMBER TOLERANCE", 3, 3, &ScriptRunner::CmdExpectNear},
    {"expect-match", "EXPR REGEX", 1, -1, &ScriptRunner::CmdExpectMatch},
    {"screenshot", "FILE.png", 1, -1, &ScriptRunner::CmdScreenshot},
};

ScriptRunner::Outcome ScriptRunner::Execute(const std::string& line, std::string& message) {
  Args args;
  args.rest = line;
  std::string name = Word(args.rest);
  args.words = Words(args.rest);
  return Execute(name, args, message);
}

// Handles one command and turns Usage into a ScriptError with the row's usage text, so callers see
// just Ok, Failed or ScriptError.
ScriptRunner::Outcome ScriptRunner::Execute(const std::string& name, const Args& args, std::string& message) {
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    int n = static_cast<int>(args.words.size());
    // What reaches into the game, rather than acting as a player, is written into a recording as it
    // is (the player's input is recorded where the application hands it to the world).
    static const std::string_view kReachesIn[] = {"invoke", "set", "load", "rand", "slide"};
    // Written before the command runs: slide and load move the frame count on, and the replay must
    // start them at the frame where they started here.
    if (ReplayRecorder* r = app_.recorder())
      for (std::string_view k : kReachesIn)
        if (name == k) r->Command(app_.frame(), args.rest.empty() ? name : name + " " + args.rest);
    // A method may also return Usage for words it cannot read; both cases get the same text.
    Outcome o = n < c.minWords || (c.maxWords >= 0 && n > c.maxWords) ? Outcome::Usage : (this->*c.run)(args, message);
    if (o != Outcome::Usage) return o;
    std::string usage = c.usage;
    message = usage.empty() ? name + " takes nothing after it" : name + " expects " + usage;
    return Outcome::ScriptError;
  }
  message = "unknown command '" + name + "'";
  return Outcome::ScriptError;
}

ScriptRunner::Outcome ScriptRunner::CmdFrames(const Args& a, std::string&) {
  int n = 0;
  if (!ParseInt(a.words[0], n) || n < 0) return Outcome::Usage;
  Frames(n);
  return Outcome::Ok;
}

// A fraction of a frame rounds up, so `wait 0.06` runs 4 frames.
ScriptRunner::Outcome ScriptRunner::CmdWait(const Args& a, std::string&) {
  double s = 0;
  if (!ParseNumber(a.words[0], s) || s < 0) return Outcome::Usage;
  Frames(FramesFor(s));
  return Outcome::Ok;
}

// Looks before running a frame, so a scene that is already active costs no time. The default 30 s
// is 1800 frames, and the scene is checked once more after the last of them.
ScriptRunner::Outcome ScriptRunner::CmdWaitScene(const Args& a, std::string& message) {
  World& w = app_.world();
  double timeout = 30;
  if (a.words.size() == 2 && !ParseNumber(a.words[1], timeout)) return Outcome::Usage;
  const std::string& scene = a.words[0];
  int limit = FramesFor(timeout);
  for (int i = 0; w.activeSceneName() != scene; ++i) {
    if (i >= limit) {
      message = "scene " + scene + " did not come within " + FormatFloat(static_cast<float>(timeout)) +
                " s; the scene is " + w.activeSceneName();
      return Outcome::Failed;
    }
    Frames(1);
  }
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdWaitUntil(const Args& a, std::string& message) {
  double timeout = 30;
  if (a.words.size() == 3 && !ParseNumber(a.words[2], timeout)) return Outcome::Usage;
  int limit = FramesFor(timeout);
  for (int i = 0;; ++i) {
    std::string v = a.words[0];
    // An expression that cannot be read stops the script at once instead of being tried again, so
    // the object it names must exist when the wait begins.
    if (!Value(v, message)) return Outcome::ScriptError;
    if (v == a.words[1]) return Outcome::Ok;
    if (i >= limit) {
      message = a.words[0] + " stayed " + v + " (waited for " + a.words[1] + ")";
      return Outcome::Failed;
    }
    Frames(1);
  }
}

ScriptRunner::Outcome ScriptRunner::CmdClick(const Args& a, std::string& message) {
  Object* o = ResolveObject(a.rest, message);
  if (!o) return Outcome::ScriptError;
  return Click(o, a.rest, message);
}

// Finds a button by what it calls, so a script need not know its path. The button must still pass
// the same test as a click: shown, with a size, and not covered.
ScriptRunner::Outcome ScriptRunner::CmdPress(const Args& a, std::string& message) {
  const std::string& name = a.rest;
  std::vector<Button*> found;
  for (Button* b : app_.world().EnabledOfType<Button>())
    for (const Call& c : b->onClick)
      if (c.Name() == name) found.push_back(b);
  if (found.empty()) {
    message = "no shown button calls " + name;
    return Outcome::ScriptError;
  }
  if (found.size() > 1) {
    message = "more than one shown button calls " + name + "; click one by its path";
    return Outcome::ScriptError;
  }
  return Click(found.front()->object(), name, message);
}

// Lands on whatever is at the point; unlike a click there is no check of what takes it.
ScriptRunner::Outcome ScriptRunner::CmdTap(const Args& a, std::string&) {
  Vec2 p;
  if (!ParseFloat(a.words[0], p.x) || !ParseFloat(a.words[1], p.y)) return Outcome::Usage;
  app_.input().Pointer({PointerEvent::Type::Down, p});
  app_.input().Pointer({PointerEvent::Type::Up, p});
  Frames(1);
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdWheel(const Args& a, std::string&) {
  // The mouse wheel turned over a point: positive notches away from the player (up), as SDL counts.
  PointerEvent e{PointerEvent::Type::Wheel, {}};
  if (!ParseFloat(a.words[0], e.position.x) || !ParseFloat(a.words[1], e.position.y) ||
      !ParseFloat(a.words[2], e.wheel))
    return Outcome::Usage;
  app_.input().Pointer(e);
  Frames(1);
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdDrag(const Args& a, std::string&) {
  // A finger put down at one point, moved to another and lifted: three frames.
  Vec2 from, to;
  if (!ParseFloat(a.words[0], from.x) || !ParseFloat(a.words[1], from.y) || !ParseFloat(a.words[2], to.x) ||
      !ParseFloat(a.words[3], to.y))
    return Outcome::Usage;
  app_.input().Pointer({PointerEvent::Type::Down, from});
  Frames(1);
  app_.input().Pointer({PointerEvent::Type::Move, to});
  Frames(1);
  app_.input().Pointer({PointerEvent::Type::Up, to});
  Frames(1);
  return Outcome::Ok;
}

// The whole line is read and checked before anything is queued, so a mistake in its last action
// leaves the game and the fingers untouched. `down 1 100 200 down 2 300 400` puts two fingers down
// in one frame.
ScriptRunner::Outcome ScriptRunner::CmdTouch(const Args& a, std::string& message) {
  // Every action of the line reaches the game in the same frame, in the order written.
  const auto& ws = a.words;
  std::vector<PointerEvent> events;
  // Works on a copy, stored back at the end, which is updated along the line so that a later
  // action sees what an earlier one did.
  std::map<int, Vec2> fingers = fingers_;
  auto isAction = [](const std::string& w) { return w == "down" || w == "move" || w == "up"; };
  for (std::size_t i = 0; i < ws.size();) {
    const std::string& action = ws[i];
    int finger = 0;
    if (!isAction(action) || i + 1 >= ws.size() || !ParseInt(ws[i + 1], finger)) return Outcome::Usage;
    // Numbers up to the mouse's are kept from scripts, so a finger cannot be mistaken for the
    // mouse.
    if (finger <= kMousePointer) {
      message = "touch: fingers are numbered from 1 (" + ws[i + 1] + ")";
      return Outcome::ScriptError;
    }
    i += 2;
    bool isDown = fingers.count(finger) > 0;
    if (action == "down" && isDown) {
      message = "touch: finger " + std::to_string(finger) + " is already down";
      return Outcome::ScriptError;
    }
    if (action != "down" && !isDown) {
      message = "touch: finger " + std::to_string(finger) + " is not down";
      return Outcome::ScriptError;
    }
    // A finger already down starts from its last place, so an `up` without a point lifts it there.
    Vec2 p = isDown ? fingers[finger] : Vec2{};
    // Two numbers are a point. Otherwise a word that is no action is a target, limited to one word
    // here, since spaces separate the actions.
    if (i + 1 < ws.size() && ParseFloat(ws[i], p.x) && ParseFloat(ws[i + 1], p.y)) {
      i += 2;
    } else if (i < ws.size() && !isAction(ws[i])) {
      Object* o = ResolveObject(ws[i], message);
      if (!o || AimAt(o, "touch " + ws[i], "touch", p, message) != Outcome::Ok) return Outcome::ScriptError;
      i += 1;
    } else if (action != "up") {
      return Outcome::Usage;  // a finger goes down or moves somewhere
    }
    PointerEvent::Type type = action == "down"   ? PointerEvent::Type::Down
                              : action == "move" ? PointerEvent::Type::Move
                                                 : PointerEvent::Type::Up;
    events.push_back({type, p, finger});
    // A lifted finger must go down again before it can move, later in this line as well as in the
    // next.
    if (type == PointerEvent::Type::Up)
      fingers.erase(finger);
    else
      fingers[finger] = p;
  }
  for (const PointerEvent& e : events) app_.input().Pointer(e);
  fingers_ = std::move(fingers);
  Frames(1);
  return Outcome::Ok;
}

// Sets the value directly instead of dragging the handle, but refuses where a player's touch at
// the slider's centre would not reach it.
ScriptRunner::Outcome ScriptRunner::CmdSlide(const Args& a, std::string& message) {
  float v;
  if (!ParseFloat(a.words[1], v)) return Outcome::Usage;
  const std::string& target = a.words[0];
  Object* o = ResolveObject(target, message);
  if (!o) return Outcome::ScriptError;
  Slider* s = o->Get<Slider>();
  if (!s) {
    message = target + " is not a slider";
    return Outcome::ScriptError;
  }
  Rect r = WorldRect(*o);
  Hit hit = HitTest(app_.world(), {r.cx, r.cy});
  if (!o->activeInHierarchy() || !s->interactable || hit.slider != s) {
    // Gives the first reason that applies, in the order of the test above.
    message =
        "cannot slide " + target + ": " +
        (!o->activeInHierarchy() ? std::string("it is not shown")
         : !s->interactable      ? std::string("it is disabled")
                            : (hit.object ? hit.object->Path() : std::string("nothing")) + " would take the touch");
    return Outcome::ScriptError;
  }
  s->SetValue(v);
  Frames(1);
  return Outcome::Ok;
}

namespace {
// "down", "up" or nothing after a key or button: held, let go, or a press of one frame.
enum class Hold { Tap, Down, Up };
// A word other than "down" or "up" sets Hold::Up, but the false result tells the caller not to use
// it.
bool ParseHold(const std::vector<std::string>& ws, Hold& out) {
  out = ws.size() < 2 ? Hold::Tap : ws[1] == "down" ? Hold::Down : Hold::Up;
  return ws.size() < 2 || ws[1] == "down" || ws[1] == "up";
}
}  // namespace

ScriptRunner::Outcome ScriptRunner::CmdKey(const Args& a, std::string&) {
  std::optional<Key> k = KeyNamed(a.words[0]);
  Hold hold;
  if (!k || !ParseHold(a.words, hold)) return Outcome::Usage;
  if (hold == Hold::Tap)
    app_.input().PressKey(*k);
  else
    app_.input().HoldKey(*k, hold == Hold::Down);
  Frames(1);
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdPad(const Args& a, std::string& message) {
  Hold hold;
  if (!ParseHold(a.words, hold)) return Outcome::Usage;
  const KeyBinding* b = FindBinding(KeySource::Pad, a.words[0]);
  if (!b) {
    message = "unknown pad button '" + a.words[0] + "' (";
    bool first = true;
    // The message lists the names from the key table itself, so it stays right when a button is
    // added.
    for (const KeyBinding& row : KeyBindings())
      if (row.source == KeySource::Pad) message += (std::exchange(first, false) ? "" : ", ") + std::string(row.name);
    message += ")";
    return Outcome::ScriptError;
  }
  // Through the key table, as a controller's button comes.
  Input& in = app_.input();
  // A tap sends the press before the frame and the release after it, so the game sees the button
  // held for that frame and let go in the next. "down" and "up" send one half each.
  if (hold != Hold::Up) in.Physical(KeySource::Pad, b->code, true);
  if (hold == Hold::Up) in.Physical(KeySource::Pad, b->code, false);
  Frames(1);
  if (hold == Hold::Tap) in.Physical(KeySource::Pad, b->code, false);
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdFocus(const Args& a, std::string&) {
  const std::string& w = a.words[0];
  if (w != "lost" && w != "gained") return Outcome::Usage;
  // Fingers on the glass are lost with the focus, as the window's input loses them.
  if (w == "lost") fingers_.clear();
  app_.input().SetFocus(w == "gained");
  Frames(1);
  return Outcome::Ok;
}

// Calls a handler or starts a sequence directly, without a button. No frame runs afterwards, so a
// script that needs the effects of time must wait. A handler is preferred when a sequence has the
// same name.
ScriptRunner::Outcome ScriptRunner::CmdInvoke(const Args& a, std::string& message) {
  std::string rest = a.rest;
  std::string target = Word(rest);
  const ClassInfo* info = nullptr;
  std::string method;
  Component* c = MemberOf(target, info, method, message);
  if (!c) return Outcome::ScriptError;
  const HandlerInfo* h = info->FindHandler(method);
  const SequenceInfo* s = h ? nullptr : info->FindSequence(method);
  if (!h && !s) {
    message = info->name + " has no handler or sequence '" + method + "'";
    return Outcome::ScriptError;
  }
  // One argument, read as the method takes it.
  ArgKind kind = h ? h->arg : s->arg;
  int i = 0;
  float f = 0;
  bool b = false;
  Vec3 v;
  // The argument must fit the method exactly: a method that takes none refuses extra text.
  bool ok = kind == ArgKind::Int     ? ParseInt(rest, i)
            : kind == ArgKind::Float ? ParseFloat(rest, f)
            : kind == ArgKind::Bool  ? ParseBool(rest, b)
            : kind == ArgKind::Vec3  ? ParseFloats(rest, &v.x, 3)
                                     : rest.empty();
  if (!ok) {
    // Indexed by the argument kind, so the order must match ArgKind.
    static const char* kTakes[] = {"no argument", "a whole number", "a number", "true or false", "a position x,y,z"};
    message = target + " takes " + kTakes[static_cast<int>(kind)];
    return Outcome::ScriptError;
  }
  if (h) {
    // Stays as constructed when the handler takes no argument.
    HandlerArg arg;
    if (kind == ArgKind::Int)
      arg = i;
    else if (kind == ArgKind::Float)
      arg = f;
    else if (kind == ArgKind::Bool)
      arg = b;
    h->call(*c, arg);
  } else if (kind == ArgKind::Int) {
    c->StartSequence(method, i);
  } else if (kind == ArgKind::Vec3) {
    c->StartSequence(method, v);
  } else {
    c->StartSequence(method);
  }
  return Outcome::Ok;
}

// Everything after the target is the value, so text may hold spaces. The field parses it itself
// and returns what is wrong, or "" on success. No frame runs.
ScriptRunner::Outcome ScriptRunner::CmdSet(const Args& a, std::string& message) {
  std::string rest = a.rest;
  std::string target = Word(rest);
  const ClassInfo* info = nullptr;
  std::string field;
  Component* c = MemberOf(target, info, field, message);
  if (!c) return Outcome::ScriptError;
  const FieldInfo* f = info->FindField(field);
  if (!f) {
    message = info->name + " has no field '" + field + "'";
    return Outcome::ScriptError;
  }
  World& w = app_.world();
  RefResolver r;
  // Lets a field that refers to an object take that object's path as its value.
  r.find = [&w](std::string_view p) { return w.FindPath(p); };
  message = f->parse(*c, rest, r);
  return message.empty() ? Outcome::Ok : Outcome::ScriptError;
}

ScriptRunner::Outcome ScriptRunner::CmdLoad(const Args& a, std::string& message) {
  World& w = app_.world();
  w.LoadScene(a.rest);
  // The scene is compared after one frame has run, so a name that did not load shows as another
  // active scene.
  Frames(1);
  if (w.activeSceneName() != a.rest) {
    message = "scene '" + a.rest + "' could not be loaded";
    return Outcome::ScriptError;
  }
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdRestart(const Args&, std::string& message) {
  // What a player sees after closing and reopening the game: only saved settings survive, and the
  // quit that may have ended the run before is over.
  app_.device().ClearQuitRequest();
  if (!app_.Boot()) {
    message = "the game could not start again";
    return Outcome::ScriptError;
  }
  // Fingers and remembered components belong to the run before, so they are dropped, and the
  // mismatch callback is set again on the random source the world has now.
  fingers_.clear();
  unique_.clear();
  WatchRandomDraws();
  return Outcome::Ok;
}

// Values are queued in the order written. Each must be drawn before the script ends, or Run
// reports it as an error.
ScriptRunner::Outcome ScriptRunner::CmdRand(const Args& a, std::string& message) {
  for (const std::string& s : a.words) {
    double v;
    if (!ParseNumber(s, v)) {
      message = "rand: '" + s + "' is not a number";
      return Outcome::ScriptError;
    }
    app_.world().random().Queue(v);
  }
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdPrint(const Args& a, std::string& message) {
  std::string v = a.rest;
  if (!Value(v, message)) return Outcome::ScriptError;
  std::printf("%s = %s\n", a.rest.c_str(), v.c_str());
  // Output sent to a pipe or file is buffered; flushing keeps this line ahead of a message printed
  // later to stderr.
  std::fflush(stdout);
  return Outcome::Ok;
}

// The wanted value is the rest of the line, so it may hold spaces or be empty: `expect music`
// alone passes when no music is set.
ScriptRunner::Outcome ScriptRunner::CmdExpect(const Args& a, std::string& message) {
  std::string want = a.rest;
  std::string expr = Word(want);
  std::string v = expr;
  if (!Value(v, message)) return Outcome::ScriptError;
  if (v != want) {
    message = "expected " + expr + " = '" + want + "', actual '" + v + "'";
    return Outcome::Failed;
  }
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdExpectNear(const Args& a, std::string& message) {
  const auto& ws = a.words;
  double want, tol, got;
  if (!ParseNumber(ws[1], want) || !ParseNumber(ws[2], tol)) return Outcome::Usage;
  std::string v = ws[0];
  if (!Value(v, message)) return Outcome::ScriptError;
  // A value that is no number fails the check, while a bad NUMBER or TOLERANCE is a usage error of
  // the script.
  if (!ParseNumber(v, got)) {
    message = ws[0] + " is '" + v + "', not a number";
    return Outcome::Failed;
  }
  // The tolerance is inclusive: for 10 within 2, a value of 12 passes and 12.5 fails.
  if (std::abs(got - want) > tol) {
    message = "expected " + ws[0] + " within " + ws[2] + " of " + ws[1] + ", actual " + v;
    return Outcome::Failed;
  }
  return Outcome::Ok;
}

ScriptRunner::Outcome ScriptRunner::CmdExpectMatch(const Args& a, std::string& message) {
  std::string pattern = a.rest;
  std::string expr = Word(pattern);
  std::string v = expr;
  if (!Value(v, message)) return Outcome::ScriptError;
  std::regex re;
  // The constructor throws on a bad pattern; caught here, it becomes an ordinary script error with
  // its line number.
  try {
    re = std::regex(pattern, std::regex::ECMAScript);
  } catch (const std::regex_error& e) {
    message = "bad regular expression: " + std::string(e.what());
    return Outcome::ScriptError;
  }
  // The pattern must match the whole value, so a script looking for a part needs `.*` around it.
  if (!std::regex_match(v, re)) {
    message = "expected " + expr + " to match /" + pattern + "/, actual '" + v + "'";
    return Outcome::Failed;
  }
  return Outcome::Ok;
}

// The file name is the rest of the line and may hold spaces. No frame runs first, so a change made
// just before needs a `frames 1` to be processed.
ScriptRunner::Outcome ScriptRunner::CmdScreenshot(const Args& a, std::string& message) {
  if (!app_.Screenshot(a.rest)) {
    message = "could not write the screenshot " + a.rest;
    return Outcome::ScriptError;
  }
  return Outcome::Ok;
}

}  // namespace eng

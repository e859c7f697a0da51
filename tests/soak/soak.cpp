/*
 * Plays the game at random from a seed and watches for soft-locks, stored settings out of range
 * and lost progress. Run is the loop: NextAction puts what a player might do into plan_ as timed
 * functions, and Frame runs those that are due before it advances the app. Signature condenses the
 * state into one number; when that stays still too long, or a minute has passed, Probe tries to
 * get an answer out of the game. ReplayWithChecks drives a recording instead, with the same
 * settings checks and a closing Probe. Faults travel as text, empty for none.
 */
#include "soak.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/replay.h"
#include "core/hash.h"
#include "core/value_text.h"
#include "game.h"
#include "scene/graphic.h"
#include "scene/registry.h"
#include "ui/event_system.h"
#include "ui/widgets.h"

namespace soak {

namespace {

// Game time per frame. The long constants below count such frames, so 10 * kSecond is 600 frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kSecond = 60;
// The watchdog: a probe when the signature has not changed for this long, and at least this often.
constexpr long kStillFrames = 10 * kSecond;
constexpr long kProbeEvery = 60 * kSecond;
constexpr long kSettingsEvery = 10 * kSecond;
constexpr long kProbeBaseline = 5 * kSecond;
constexpr long kProbeLength = 30 * kSecond;
// 1800 frames at one step in 12 make 150 steps: 30 back keys, 60 button taps and 60 grid points,
// just enough to visit each of the grid's 60 cells once.
constexpr long kProbeStep = 12;
constexpr int kMaxFingers = 5;

using Hash = eng::TextHash;

// Adds an object and its children, depth first. Fields of other types, floats among them, are left
// out, so a value that merely drifts does not pass for a change.
void HashTree(const eng::Object& o, const eng::Registry& registry, Hash& hash) {
  if (o.isDestroyed()) return;
  hash.Add(o.name());
  hash.Add(o.activeSelf() ? "1" : "0");
  bool shown = o.activeInHierarchy();
  for (const auto& c : o.components()) {
    // Text counts only while its object is active in the hierarchy; the fields below count on
    // hidden objects too.
    if (shown)
      if (auto* t = dynamic_cast<const eng::Text*>(c.get())) hash.Add(t->text);
    if (const eng::ClassInfo* info = registry.FindByType(c->typeId()))
      for (const eng::FieldInfo& f : info->fields)
        if (f.typeName == std::string_view("int") || f.typeName == std::string_view("flag") ||
            f.typeName == std::string_view("string"))
          hash.Add(f.format(*c));
  }
  // The braces keep the nesting in the hash: a child and a sibling of the same name give different
  // input.
  hash.Add("{");
  for (const auto& child : o.children()) HashTree(*child, registry, hash);
  hash.Add("}");
}

std::string Describe(const eng::Prefs::Value& v) { return eng::Prefs::FormatValue(v); }

std::string FormatRange(const StoredKey& k) {
  return eng::FormatFloat(static_cast<float>(k.least)) + " to " + eng::FormatFloat(static_cast<float>(k.most));
}

}  // namespace

// The keys the game may store, with type and inclusive range. CheckSettings does not read the
// range of a flag.
const StoredKey kStoredKeys[7] = {
    {"SoundVolume", StoredKey::Type::Float, 0, 1}, {"MusicVolume", StoredKey::Type::Float, 0, 1},
    {"Vibration", StoredKey::Type::Flag, 0, 1},    {"Mode", StoredKey::Type::Int, 0, 2},
    {"MaxChapter", StoredKey::Type::Int, 0, 17},   {"Review", StoredKey::Type::Flag, 0, 1},
    {"First", StoredKey::Type::Flag, 0, 1},
};

// Returns the first fault found, or an empty string. It walks the values present, so a key that is
// not stored is no fault.
std::string CheckSettings(const eng::Prefs::Values& values) {
  for (auto& [key, v] : values) {
    const StoredKey* known = nullptr;
    for (const StoredKey& k : kStoredKeys)
      if (key == k.key) known = &k;
    if (!known)
      return "the game stores '" + key + "' = " + Describe(v) +
             ", which the soak does not know (add it to kStoredKeys in tests/soak/soak.cpp with its range)";
    switch (known->type) {
      case StoredKey::Type::Flag:
        if (!std::holds_alternative<bool>(v)) return key + " is stored as " + Describe(v) + ", not as a flag";
        break;
      case StoredKey::Type::Int: {
        const int* i = std::get_if<int>(&v);
        if (!i) return key + " is stored as " + Describe(v) + ", not as a whole number";
        if (*i < known->least || *i > known->most)
          return key + " is stored as " + std::to_string(*i) + ", outside " + FormatRange(*known);
        break;
      }
      case StoredKey::Type::Float: {
        const float* f = std::get_if<float>(&v);
        if (!f) return key + " is stored as " + Describe(v) + ", not as a number with a fraction";
        // NaN compares false with both bounds and would pass as in range without the isfinite
        // test.
        if (!std::isfinite(*f) || *f < known->least || *f > known->most)
          return key + " is stored as " + eng::FormatFloat(*f) + ", outside " + FormatRange(*known);
        break;
      }
    }
  }
  return "";
}

// Opens the folder with a fresh Prefs, so the check covers what is on the disk and not what the
// running game holds. The current file is parsed separately, because the values in probe may come
// from an older file and look fine.
std::string CheckStoredFiles(const std::string& dir) {
  eng::Prefs probe(dir);
  std::ifstream in(probe.file(), std::ios::binary);
  // A file that cannot be opened is no fault here, as before the first save.
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    if (!eng::Prefs::ParseStored(text.str()))
      return "the current settings file " + probe.file() + " does not load (a start falls back to an older one)";
  }
  std::string fault = CheckSettings(probe.values());
  return fault.empty() ? "" : "on the disk: " + fault;
}

// Run and Probe compare these numbers to tell whether anything changed. Time scale is included, so
// pausing or resuming counts as a change even when no text or field differs.
std::uint64_t Signature(eng::App& app) {
  eng::World& w = app.world();
  Hash hash;
  hash.Add(w.activeSceneName());
  hash.Add(eng::FormatFloat(w.timeScale()));
  HashTree(w.persistentRoot(), app.registry(), hash);
  HashTree(w.sceneRoot(), app.registry(), hash);
  return hash.h;
}

// The product wraps at 64 bits, and since the factor is odd, different seeds give different start
// values; seed 0 gives 12345.
Soak::Soak(eng::App& app, std::uint64_t seed) : app_(app), rng_(seed * 0x9E3779B97F4A7C15ull + 12345) {}

// Entries of one frame have to run in the order they were added: a Tap held for 0 frames plans its
// Down and its Up for the same frame.
void Soak::At(long frame, Tag tag, std::function<void()> fn) {
  plan_.emplace(frame, std::make_pair(tag, std::move(fn)));
}

eng::Rect Soak::Screen() { return app_.viewport().ScreenInCanvas(); }

eng::Vec2 Soak::AnyPoint() {
  eng::Rect s = Screen();
  std::uniform_real_distribution<float> x(s.cx - s.w / 2, s.cx + s.w / 2), y(s.cy - s.h / 2, s.cy + s.h / 2);
  return {x(rng_), y(rng_)};
}

// The centre of each enabled button that a tap there would really reach. A button covered by
// something else fails the hit test, and one without area is skipped.
std::vector<std::pair<eng::Vec2, std::string>> Soak::TappableButtons() {
  std::vector<std::pair<eng::Vec2, std::string>> out;
  eng::World& w = app_.world();
  for (eng::Button* b : w.EnabledOfType<eng::Button>()) {
    eng::Object* o = b->object();
    if (!o->activeInHierarchy()) continue;
    eng::Rect r = eng::WorldRect(*o);
    if (r.w <= 0 || r.h <= 0) continue;
    eng::Hit hit = eng::HitTest(w, {r.cx, r.cy});
    if (hit.button == b) out.push_back({{r.cx, r.cy}, o->Path()});
  }
  return out;
}

// Fingers are numbered from 1 to kMaxFingers. Returns -1 when all are taken, which callers must
// test before using the result.
int Soak::FreeFinger() {
  for (int f = 1; f <= kMaxFingers; ++f)
    if (!fingers_.count(f)) return f;
  return -1;
}

void Soak::Tap(int pointer, eng::Vec2 p, int holdFrames) {
  long now = app_.frame();
  // Reserved when planned, not when the Down runs, so that no other action picks the same finger
  // in between. The Up function gives it back.
  fingers_.insert(pointer);
  At(now, Tag::Pointer, [this, pointer, p] { app_.input().Pointer({eng::PointerEvent::Type::Down, p, pointer, 0}); });
  At(now + holdFrames, Tag::PointerRelease, [this, pointer, p] {
    app_.input().Pointer({eng::PointerEvent::Type::Up, p, pointer, 0});
    fingers_.erase(pointer);
  });
}

// Down on this frame, one Move on each of the next steps frames, and Up on the frame after the
// last Move. With 4 steps the moves lie at 0.25, 0.5, 0.75 and 1 of the way.
void Soak::Drag(int pointer, eng::Vec2 from, eng::Vec2 to, int steps) {
  long now = app_.frame();
  fingers_.insert(pointer);
  At(now, Tag::Pointer, [this, pointer, from] {
    app_.input().Pointer({eng::PointerEvent::Type::Down, from, pointer, 0});
  });
  for (int k = 1; k <= steps; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(steps);
    eng::Vec2 p{eng::Lerp(from.x, to.x, t), eng::Lerp(from.y, to.y, t)};
    At(now + k, Tag::Pointer, [this, pointer, p] {
      app_.input().Pointer({eng::PointerEvent::Type::Move, p, pointer, 0});
    });
  }
  At(now + steps + 1, Tag::PointerRelease, [this, pointer, to] {
    app_.input().Pointer({eng::PointerEvent::Type::Up, to, pointer, 0});
    fingers_.erase(pointer);
  });
}

void Soak::Key(eng::Key key, int holdFrames) {
  // From the keyboard, a pad or automation, as the player's devices give it.
  std::vector<const eng::KeyBinding*> bindings;
  for (const eng::KeyBinding& b : eng::KeyBindings())
    if (b.key == key) bindings.push_back(&b);
  // Both ends are included, so three bindings give four equally likely choices, 0 to 3, and the
  // last means automation. A key without bindings goes that way every time.
  std::uniform_int_distribution<std::size_t> pick(0, bindings.size());
  std::size_t choice = pick(rng_);
  long now = app_.frame();
  if (choice == bindings.size()) {
    if (holdFrames <= 1) {
      At(now, Tag::Other, [this, key] { app_.input().PressKey(key); });
    } else {
      At(now, Tag::Other, [this, key] { app_.input().HoldKey(key, true); });
      At(now + holdFrames, Tag::Release, [this, key] { app_.input().HoldKey(key, false); });
    }
    return;
  }
  const eng::KeyBinding* b = bindings[choice];
  // The planned functions keep the pointer b, so the binding must outlive them.
  At(now, Tag::Other, [this, b] { app_.input().Physical(b->source, b->code, true); });
  // At least one frame lies between press and release, even for a hold of 0.
  At(now + std::max(1, holdFrames), Tag::Release, [this, b] { app_.input().Physical(b->source, b->code, false); });
}

// Draws r from 0 to 100 and takes the first branch whose bound lies above it, so a branch's share
// is the gap to the bound before: 42 - 30 gives 12 percent for a tap anywhere. From 82 up the
// player just waits. Every draw uses rng_, so adding or moving one changes the play that follows
// for a given seed.
void Soak::NextAction() {
  std::uniform_real_distribution<double> roll(0, 100);
  auto chance = [&](double percent) { return roll(rng_) < percent; };
  auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); };
  // Pointer 0 about half the time if it is free, otherwise a finger; the result is -1 when no
  // finger is left.
  auto pointer = [&] { return chance(50) || fingers_.count(0) ? FreeFinger() : 0; };
  double r = roll(rng_);
  long now = app_.frame();
  eng::World& w = app_.world();
  if (r < 30) {  // a button shown, those tapped least the likeliest: every screen gets its turn
    auto buttons = TappableButtons();
    int p = pointer();
    if (!buttons.empty() && p >= 0) {
      std::vector<double> weights;
      // A button not yet tapped weighs 1 and one chosen three times 0.25, so the first is four
      // times as likely.
      for (auto& [at, path] : buttons) weights.push_back(1.0 / (1 + tapped_[path]));
      auto& chosen = buttons[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
      ++tapped_[chosen.second];
      // Now and then an impatient player taps it again and again, as fast as a finger can.
      int taps = chance(15) ? between(2, 5) : 1;
      for (int k = 0, at = 0; k < taps; ++k, at += between(1, 4))
        At(now + at, Tag::Other, [this, p, to = chosen.first, hold = chance(60) ? 0 : between(1, 12)] {
          // Repeated taps share one finger, and a tap is dropped if that finger is still down,
          // from an earlier tap or another action.
          if (!fingers_.count(p)) Tap(p, to, hold);
        });
    }
  } else if (r < 42) {  // anywhere on the screen
    int p = pointer();
    if (p >= 0) Tap(p, AnyPoint(), chance(60) ? 0 : between(1, 30));
  } else if (r < 49) {  // a drag: over a slider, a list, or anywhere
    int p = pointer();
    if (p >= 0) {
      std::vector<eng::Rect> areas;
      for (eng::Slider* s : w.EnabledOfType<eng::Slider>()) areas.push_back(eng::WorldRect(*s->object()));
      for (eng::ScrollView* s : w.EnabledOfType<eng::ScrollView>()) areas.push_back(eng::WorldRect(*s->object()));
      eng::Vec2 from = AnyPoint(), to = AnyPoint();
      if (!areas.empty() && chance(70)) {
        eng::Rect a = areas[static_cast<std::size_t>(between(0, static_cast<int>(areas.size()) - 1))];
        std::uniform_real_distribution<float> x(a.cx - a.w / 2, a.cx + a.w / 2), y(a.cy - a.h / 2, a.cy + a.h / 2);
        from = {x(rng_), y(rng_)};
        // Either level or upright, to work both sliders and lists. An upright drag may end up to
        // 300 units beyond the random point, and so outside the area.
        to = chance(50) ? eng::Vec2{x(rng_), from.y} : eng::Vec2{from.x, y(rng_) + between(-300, 300)};
      }
      Drag(p, from, to, between(1, 24));
    }
  } else if (r < 53) {  // several fingers at once, each its own press
    auto buttons = TappableButtons();
    int n = between(2, 3);
    for (int k = 0; k < n; ++k) {
      int f = FreeFinger();
      if (f < 0) break;
      eng::Vec2 at = !buttons.empty() && chance(70)
                         ? buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))].first
                         : AnyPoint();
      long start = now + between(0, 6);
      // Taken at once, although the press may start up to 6 frames later, so the next turn of this
      // loop gets another finger.
      fingers_.insert(f);
      At(start, Tag::Pointer, [this, f, at] { app_.input().Pointer({eng::PointerEvent::Type::Down, at, f, 0}); });
      At(start + between(0, 40), Tag::PointerRelease, [this, f, at] {
        app_.input().Pointer({eng::PointerEvent::Type::Up, at, f, 0});
        fingers_.erase(f);
      });
    }
  } else if (r < 57) {  // the back key, sometimes mashed
    int presses = chance(20) ? between(2, 6) : 1;
    // Key is called when the frame comes, so it reads that frame as now and counts the hold from
    // there.
    for (int k = 0, at = 0; k < presses; ++k, at += between(2, 5))
      At(now + at, Tag::Other, [this, hold = chance(80) ? 1 : between(2, 40)] { Key(eng::Key::Back, hold); });
  } else if (r < 65) {  // the other keys, pressed or held
    static const eng::Key kKeys[] = {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Space, eng::Key::Enter};
    Key(kKeys[between(0, 4)], chance(60) ? 1 : between(2, 90));
  } else if (r < 66.5) {  // the app goes to the background and comes back
    At(now, Tag::Other, [this] {
      app_.input().SetFocus(false);
      // The system ends every touch; no lift comes for them.
      for (auto it = plan_.begin(); it != plan_.end();)
        it = IsTouch(it->second.first) ? plan_.erase(it) : std::next(it);
      // The functions that would have freed the fingers were just dropped, so they are freed here.
      fingers_.clear();
    });
    // Tagged Release so that a Probe starting in the meantime brings the focus back at once.
    At(now + between(1, 180), Tag::Release, [this] { app_.input().SetFocus(true); });
  } else if (r < 68) {  // the wheel
    eng::Vec2 at = AnyPoint();
    float amount = static_cast<float>(between(-3, 3));
    At(now, Tag::Other, [this, at, amount] {
      eng::PointerEvent e{eng::PointerEvent::Type::Wheel, at, eng::kMousePointer, amount};
      app_.input().Pointer(e);
    });
  } else if (r < 68.3) {  // killed and opened again: only what was saved survives
    At(now, Tag::Other, [this] { Reopen(); });
  } else if (r < 68.8) {  // the window resized, to any shape (the recording keeps the new size)
    // In about 70 percent of cases the height is at least the width, which gives mostly upright
    // windows.
    int width = between(240, 2400), height = chance(70) ? between(width, 3200) : between(240, width);
    At(now, Tag::Other, [this, width, height] { app_.device().SetScreenSize(width, height); });
  } else if (r < 82) {  // reading on: taps anywhere or Space and Enter, one after another
    int taps = between(10, 60);
    long at = now;
    for (int k = 0; k < taps; ++k, at += between(8, 40)) {
      if (chance(70)) {
        eng::Vec2 p = AnyPoint();
        At(at, Tag::Pointer, [this, p] {
          if (fingers_.count(eng::kMousePointer)) return;
          app_.input().Pointer({eng::PointerEvent::Type::Down, p, eng::kMousePointer, 0});
          app_.input().Pointer({eng::PointerEvent::Type::Up, p, eng::kMousePointer, 0});
        });
      } else {
        At(at, Tag::Other, [this, key = chance(50) ? eng::Key::Space : eng::Key::Enter] { Key(key, 1); });
      }
    }
    // The next choice waits until the whole series is over. The return keeps the pause below from
    // overwriting this.
    nextAction_ = at;
    return;
  }
  // Mostly a pause of 1 to 40 frames, now and then one of up to 300, which is five seconds.
  nextAction_ = now + (chance(8) ? between(30, 300) : between(1, 40));
}

// Boots the game again within the same app. Planned touches are dropped with their fingers, while
// planned keys and focus changes stay. The quit request is cleared so that Frame does not answer
// the same one again. A failed boot is left in bootFault_, which Run reads after each frame, since
// the planned functions return nothing.
void Soak::Reopen() {
  for (auto it = plan_.begin(); it != plan_.end();) it = IsTouch(it->second.first) ? plan_.erase(it) : std::next(it);
  fingers_.clear();
  app_.device().ClearQuitRequest();
  ++restarts_;
  if (!app_.Boot()) bootFault_ = "the game could not start again";
}

// Tallies frames per scene, and per panel for each field of Singleton that starts with bShow and
// reads true; the tally's key is the name without those five letters.
void Soak::Count() {
  ++sceneFrames_[app_.world().activeSceneName()];
  eng::Component* s = app_.world().FindUniqueComponent("Singleton");
  const eng::ClassInfo* info = app_.registry().Find("Singleton");
  if (!s || !info) return;
  for (const eng::FieldInfo& f : info->fields)
    if (f.name.rfind("bShow", 0) == 0 && f.format(*s) == "true") ++panelFrames_[f.name.substr(5)];
}

void Soak::Frame() {
  long f = app_.frame();
  // The loop looks at the front again each time, so what a function plans for the current frame
  // still runs before the app advances.
  while (!plan_.empty() && plan_.begin()->first <= f) {
    // Moved out and erased before the call, because the function may itself erase entries from
    // plan_, as Reopen does.
    auto fn = std::move(plan_.begin()->second.second);
    plan_.erase(plan_.begin());
    fn();
  }
  app_.RunFrame(kFrame);
  Count();
  // The player closed the game: they open it again.
  if (app_.device().quitRequested()) Reopen();
}

// Compares the values with those of the previous call and then remembers them, so one Progress
// must follow one source. MaxChapter going 5, 7, 6 is a fault at the 6. A missing key or one of
// another type is passed over and leaves the memory as it was.
std::string Progress::Check(const eng::Prefs::Values& v) {
  auto get = [&](const char* key) { return v.find(key) == v.end() ? nullptr : &v.find(key)->second; };
  if (auto* m = get("MaxChapter"); m && std::holds_alternative<int>(*m)) {
    int now = std::get<int>(*m);
    // A negative maxChapter means that none has been seen yet.
    if (maxChapter >= 0 && now < maxChapter)
      return "the furthest chapter fell from " + std::to_string(maxChapter) + " to " + std::to_string(now) +
             ": the player lost progress";
    maxChapter = now;
  }
  if (auto* r = get("Review"); r && std::holds_alternative<bool>(*r)) {
    if (reviewed && !std::get<bool>(*r)) return "Review went back to false: the prompt would come again";
    reviewed = std::get<bool>(*r);
  }
  if (auto* f = get("First"); f && std::holds_alternative<bool>(*f)) {
    if (played && std::get<bool>(*f)) return "First went back to true: the first game's tutorial would come again";
    // First is stored the other way round: false means that a game has been played.
    played = !std::get<bool>(*f);
  }
  return "";
}

// Checks ranges first and then progress, in memory and on the disk. Each side has its own
// Progress, so a disk that lags behind memory until the next save is not taken for a loss.
std::string Soak::CheckSettingsNow() {
  std::string fault = CheckSettings(app_.prefs().values());
  if (fault.empty()) fault = memory_.Check(app_.prefs().values());
  if (!fault.empty()) return "invalid stored settings: in memory: " + fault;
  fault = CheckStoredFiles(app_.options().dataDir);
  if (fault.empty()) fault = disk_.Check(eng::Prefs(app_.options().dataDir).values());
  return fault.empty() ? "" : "invalid stored settings: " + fault;
}

// Lets the game rest, then taps and presses back until something new shows. Returns an empty
// string at the first new signature or restart, and a description of the soft-lock if neither
// comes within kProbeLength frames. On the way it empties plan_ and advances the app, so callers
// must read the frame number again.
std::string Soak::Probe() {
  ++probes_;
  // From rest: what random play has under way is let go now (fingers lift, keys come up, the focus
  // comes back), and nothing more of it comes.
  for (auto it = plan_.begin(); it != plan_.end(); it = plan_.erase(it))
    if (it->second.first == Tag::PointerRelease || it->second.first == Tag::Release) it->second.second();
  long restarts = restarts_;
  long from = app_.frame();
  // The states the game passes through by itself in 300 frames without input. A looping animation
  // that changes text or fields lands here and does not count as an answer to a tap.
  std::set<std::uint64_t> seen;
  for (long i = 0; i < kProbeBaseline; ++i) {
    Frame();
    seen.insert(Signature(app_));
  }
  std::string scene = app_.world().activeSceneName();
  // The buttons shown (as they are at each tap) in turn with a grid over the whole screen, and the
  // back key between.
  std::size_t nextButton = 0, nextPoint = 0;
  for (long i = 0, step = 0; i < kProbeLength; ++i) {
    if (i % kProbeStep == 0) {
      // Steps 1 to 5 are grid, button, grid, button, back; with no button to reach, the button's
      // turn goes to the grid.
      ++step;
      auto buttons = TappableButtons();
      eng::Vec2 p;
      if (step % 5 == 0) {
        app_.input().PressKey(eng::Key::Back);
      } else if (step % 2 == 0 && !buttons.empty()) {
        p = buttons[nextButton++ % buttons.size()].first;
      } else {
        eng::Rect s = Screen();
        // Ten rows of six cells: point 8 is row 1, column 2. Adding 0.5 aims at the middle of the
        // cell, so on a screen 720 wide that column lies 300 from the left edge.
        int cell = static_cast<int>(nextPoint++ % 60), row = cell / 6, col = cell % 6;
        p = {s.cx - s.w / 2 + s.w * (col + 0.5f) / 6, s.cy + s.h / 2 - s.h * (row + 0.5f) / 10};
      }
      if (step % 5 != 0) {
        app_.input().Pointer({eng::PointerEvent::Type::Down, p, eng::kMousePointer, 0});
        app_.input().Pointer({eng::PointerEvent::Type::Up, p, eng::kMousePointer, 0});
      }
    }
    Frame();
    // Closing is an answer too: the player is out of the game (and opens it again).
    if (restarts_ != restarts || !seen.count(Signature(app_))) return "";
  }
  // Gathered for the message, so it shows what a tap could reach at the end.
  auto buttons = TappableButtons();
  std::string list;
  for (auto& [at, path] : buttons) list += (list.empty() ? "" : ", ") + path;
  eng::Component* single = app_.world().FindUniqueComponent("Singleton");
  const eng::ClassInfo* info = app_.registry().Find("Singleton");
  const eng::FieldInfo* stage = info ? info->FindField("iStage") : nullptr;
  return "soft-lock in " + scene + (single && stage ? " (stage code " + stage->format(*single) + ")" : "") +
         " from frame " + std::to_string(from) + ": after 5 s without input, 30 s of taps all over the screen and " +
         "back-key presses changed nothing a player could see (time scale " +
         eng::FormatFloat(app_.world().timeScale()) + "; buttons a tap reaches: " + (list.empty() ? "none" : list) +
         ")";
}

// Plays for the given number of frames and returns the first fault, or an empty string. Frames
// spent in Probe count too, so a probe near the end can carry the run past it.
std::string Soak::Run(long frames) {
  long end = app_.frame() + frames;
  lastChange_ = lastProbe_ = app_.frame();
  while (app_.frame() < end) {
    if (app_.frame() >= nextAction_) NextAction();
    Frame();
    if (!bootFault_.empty()) return bootFault_;
    long now = app_.frame();
    // A signature walks both object trees, so it is taken on every sixth frame, ten times a
    // second.
    if (now % 6 == 0) {
      std::uint64_t sig = Signature(app_);
      if (sig != lastSignature_) {
        lastSignature_ = sig;
        lastChange_ = now;
      }
    }
    if (now - lastChange_ >= kStillFrames || now - lastProbe_ >= kProbeEvery) {
      std::string fault = Probe();
      if (!fault.empty()) return fault;
      // The probe used up frames and emptied the plan, so both timers restart from the present
      // frame and a new action is due at once.
      lastProbe_ = lastChange_ = nextAction_ = app_.frame();
    }
    if (now % kSettingsEvery == 0) {
      std::string fault = CheckSettingsNow();
      if (!fault.empty()) return fault;
    }
  }
  return "";
}

// Replays a recording into a fresh data folder and returns the first fault, or an empty string.
// sameBuild is set once the recording has been read, and report is called once the replay has run,
// fault or not, but not after an early return.
std::string ReplayWithChecks(const std::string& file, const std::string& assets, const std::string& dataDir,
                             bool& sameBuild, const std::function<void(const Soak&)>& report) {
  namespace fs = std::filesystem;
  std::ifstream in(file, std::ios::binary);
  eng::Replay replay;
  std::string error;
  if (!in) return "cannot read " + file;
  if (eng::ReadReplay(in, file, replay, error, true) != eng::ReplayRead::Ok) return error;
  sameBuild = replay.start.build == eng::BuildId();
  std::error_code ec;
  // Whatever dataDir held is deleted, so that just the recorded settings are in it when the app
  // starts.
  fs::remove_all(dataDir, ec);
  fs::create_directories(dataDir, ec);
  if (!eng::StoreReplaySettings(replay.start, dataDir, error)) return error;
  eng::AppOptions given;
  given.assetDir = assets;
  given.replay = file;
  eng::App app(eng::ReplayOptions(given, replay.start, dataDir), game::Hooks());
  if (!app.Init()) return "the game did not start";
  // Serves for its checks and its Probe; the input comes from the player, and Run is not called.
  Soak s(app, replay.start.seed);
  eng::ReplayPlayer player(app, replay);
  std::string fault;
  while (fault.empty() && !player.done()) {
    if (!player.Step(error)) fault = "the replay stopped at " + error;
    if (fault.empty() && app.frame() % kSettingsEvery == 0) fault = s.CheckSettingsNow();
  }
  if (fault.empty() && !player.Finish(error)) fault = "the replay stopped at " + error;
  // The input no longer leads where it did: the replay has lost its fault and is worth nothing.
  if (fault.empty() && !player.failures().empty())
    fault = player.failures().front() + " (the game changed under the recording: record the fault again)";
  // Taken before the Probe below, whose taps would change the state that the digest describes.
  std::string digest = app.FinishRun();
  // The digests are compared only on the build that made the recording, and only if it holds one.
  if (fault.empty() && sameBuild && !replay.digest.empty() && digest != replay.digest)
    fault = "on the build that recorded it, the replay ended in another state:\n  recorded " + replay.digest +
            "\n  replayed " + digest;
  if (fault.empty()) fault = s.CheckSettingsNow();
  // Whatever soft-lock the recording ended in must be gone.
  if (fault.empty()) fault = s.Probe();
  if (report) report(s);
  return fault;
}

}  // namespace soak

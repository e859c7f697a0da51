// Reading a component's settings from its scene-file entry, so that nothing a file says goes unread.
//
// An engine component registers one reader (ClassBuilder::Configure) that asks its entry for each
// setting by name: `s.Read("raycast", c.raycastTarget)`, `s.ReadColor("color", c.color)`. Every key
// asked for is recorded, whether the entry has it or not; once the reader is done the loader refuses
// every key of the entry that nobody asked for ("unknown setting 'sprit'"). So the settings a
// component accepts are exactly the ones its reader reads, and the list can never drift from the code.
// The same holds for nested objects (an animator's clips, tracks and events) read through Objects().
//
// A reader never stops at the first mistake: each one is recorded at its place in the file (a JSON
// pointer the loader turns into a line) and the reader goes on, so one load reports them all.
//
// The same reader also runs for a template's override ("override": {"Face": {"Image": {...}}}), after
// the template's own entry; then `isOverride()` is true and only the keys present change anything.
#pragma once

#include <deque>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/easing.h"
#include "core/math.h"
#include "scene/call.h"
#include "scene/field_traits.h"
#include "scene/object.h"

namespace eng {

class Resources;
struct Sprite;

// " (did you mean 'sprite'?)" when one of the candidates is a likely intended spelling of `word`,
// else empty.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

// The mistakes of one component entry and the keys its reader asked for.
class SettingsLog {
 public:
  struct Mistake {
    std::string pointer;
    std::string message;
  };
  const std::vector<Mistake>& mistakes() const { return mistakes_; }
  void Add(std::string pointer, std::string message) { mistakes_.push_back({std::move(pointer), std::move(message)}); }
  // Records a mistake for every key of every object read that its reader did not ask for.
  void CheckUnknownKeys();
  // The keys asked of the entry itself: the settings its component accepts (for the docs' check).
  std::vector<std::string> AskedKeys() const;

 private:
  friend class Settings;
  struct Node {
    const nlohmann::json* json;
    std::string pointer;
    std::string what;  // empty for the entry itself: "unknown setting 'x'"; else "unknown key 'x' in a clip"
    std::set<std::string, std::less<>> asked;
  };
  std::deque<Node> nodes_;
  std::vector<Mistake> mistakes_;
};

class Settings {
 public:
  using json = nlohmann::json;
  // `entry` must outlive the reader; `pointer` is its place in the file.
  Settings(SettingsLog& log, const json& entry, std::string pointer, const RefResolver& refs, Resources& resources,
           bool isOverride);

  // True when the entry is a template override applied over the template's own settings.
  bool isOverride() const { return override_; }
  const std::string& pointer() const { return node().pointer; }
  std::string PointerOf(std::string_view key) const;

  // The value of a key, or null when absent. Asks for the key.
  const json* Find(std::string_view key);
  bool Has(std::string_view key) { return Find(key) != nullptr; }

  // Each reads a key when present: true when it was there and read; a value of the wrong kind is a
  // mistake and leaves `out` alone.
  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, int& out);
  bool Read(std::string_view key, float& out);
  bool Read(std::string_view key, std::string& out);
  // A number (every element set to it) or a list of up to `count` numbers; `shape` names the form
  // for the message ("[min, max]").
  bool ReadFloats(std::string_view key, float* out, int count, const char* shape);
  bool ReadColor(std::string_view key, Color& out);
  bool ReadEase(std::string_view key, Ease& out);
  // One of the named choices: `s.ReadChoice("align", c.align, {{"left", HAlign::Left}, …})`.
  template <class E>
  bool ReadChoice(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> choices);
  // An object by path (from the component's own object; "/path" from the scene root); null for none.
  bool ReadObject(std::string_view key, Object*& out);
  // The component of type T on the object at that path; `what` names T in the message.
  template <class T>
  bool ReadComponent(std::string_view key, T*& out, const char* what);
  // A button's or slider's handlers: "Class.Handler", {"call": …, "arg": …}, or a list of them.
  bool ReadCalls(std::string_view key, std::vector<Call>& out);
  // A picture by resource path ("Img_UI/Close", "Img_Main/UIMain#7"); a path that names no built
  // picture is a mistake. Null is not accepted here: the caller decides what null means.
  bool ReadPicture(std::string_view key, const Sprite*& out);
  // The same for a value found elsewhere (an animator's sprite key), at `pointer`.
  const Sprite* Picture(const json& value, const std::string& pointer);

  // The objects of a list (an animator's clips): one reader for each, whose own keys are checked
  // like the entry's. `what` names one element for the messages ("a clip").
  std::vector<Settings> Objects(std::string_view key, const char* what);

  // A mistake at this object, at one of its keys, or at any place in the file.
  void Error(std::string message);
  void Error(std::string_view key, std::string message);
  void ErrorAt(std::string pointer, std::string message);

  const RefResolver& refs() const { return *refs_; }

 private:
  Settings(SettingsLog& log, std::size_t node, const RefResolver& refs, Resources& resources, bool isOverride)
      : log_(&log), node_(node), refs_(&refs), resources_(&resources), override_(isOverride) {}
  SettingsLog::Node& node() const { return log_->nodes_[node_]; }
  std::string Quote(std::string_view key) const { return "'" + std::string(key) + "'"; }

  SettingsLog* log_;
  std::size_t node_;
  const RefResolver* refs_;
  Resources* resources_;
  bool override_;
};

template <class E>
bool Settings::ReadChoice(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> choices) {
  const json* v = Find(key);
  if (!v) return false;
  std::string names;
  for (auto& [name, value] : choices) {
    if (v->is_string() && v->get<std::string>() == name) {
      out = value;
      return true;
    }
    names += names.empty() ? "" : ", ";
    names += name;
  }
  Error(key, Quote(key) + " is one of " + names);
  return false;
}

template <class T>
bool Settings::ReadComponent(std::string_view key, T*& out, const char* what) {
  Object* o = nullptr;
  if (!ReadObject(key, o)) return false;
  if (!o) {
    out = nullptr;
    return true;
  }
  T* c = o->Get<T>();
  if (!c) {
    Error(key, Quote(key) + ": the object has no " + what);
    return false;
  }
  out = c;
  return true;
}

}  // namespace eng

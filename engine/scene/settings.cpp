/*
 * Reads one component's settings out of parsed JSON and reports whatever in them was wrong or
 * never read. A Settings is a light handle: it holds an index into the nodes of a shared
 * SettingsLog, and its typed readers go through Find, which notes the key as asked for before
 * looking it up. Mistakes are added to the same log under a JSON pointer, and reading carries on.
 * CheckUnknownKeys then compares the keys present in each node with those asked for, so it must
 * run after the reader has finished, or keys not yet read would be reported.
 */
#include "scene/settings.h"

#include <algorithm>

#include "core/value_text.h"
#include "platform/resources.h"
#include "scene/json_lines.h"

namespace eng {

namespace {

// Edits (insertions, deletions, substitutions, swaps of neighbours) between two short words.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the cost of turning the first i letters of a into the first j of b; row and column
  // 0 are pure deletions and insertions.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two swapped neighbours cost 1 here, not two substitutions: "hsown" is 1 away from "shown",
      // which DidYouMean accepts, while a distance of 2 would fail its limit for five letters.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
  const std::string* best = nullptr;
  std::size_t bestDistance = 0;
  for (const std::string& c : candidates) {
    // The limit grows with the longer word: "sprit" against "sprite" gives 1 * 3 <= 6 and passes,
    // two edits need at least six letters, and one edit needs at least three.
    std::size_t dist = EditDistance(word, c);
    // Close enough to be a slip of the fingers, not a different word.
    if (dist == 0 || dist > 2 || dist * 3 > std::max(word.size(), c.size())) continue;
    // On a tie the earlier candidate stays.
    if (!best || dist < bestDistance) {
      best = &c;
      bestDistance = dist;
    }
  }
  return best ? " (did you mean '" + *best + "'?)" : "";
}

void SettingsLog::CheckUnknownKeys() {
  for (const Node& n : nodes_) {
    // Only an object has keys to check; any other value is passed over here.
    if (!n.json->is_object()) continue;
    std::vector<std::string> asked(n.asked.begin(), n.asked.end());
    for (auto& [key, _] : n.json->items()) {
      if (n.asked.count(key)) continue;
      std::string message = n.what.empty() ? "unknown setting '" + key + "'" : "unknown key '" + key + "' in " + n.what;
      Add(PointerJoin(n.pointer, key), message + DidYouMean(key, asked));
    }
  }
}

// The first node is the entry itself, because nested objects are appended after it.
std::vector<std::string> SettingsLog::AskedKeys() const {
  if (nodes_.empty()) return {};
  return {nodes_.front().asked.begin(), nodes_.front().asked.end()};
}

// node_ takes the size before the push below, which is the index the new node will get.
Settings::Settings(SettingsLog& log, const json& entry, std::string pointer, const RefResolver& refs,
                   Resources& resources, bool isOverride)
    : log_(&log), node_(log.nodes_.size()), refs_(&refs), resources_(&resources), override_(isOverride) {
  log.nodes_.push_back({&entry, std::move(pointer), "", {}});
}

std::string Settings::PointerOf(std::string_view key) const { return PointerJoin(node().pointer, key); }

const nlohmann::json* Settings::Find(std::string_view key) {
  SettingsLog::Node& n = node();
  // Recorded even when the key is absent or the node is no object, so that AskedKeys lists
  // optional settings too and DidYouMean can suggest them.
  n.asked.emplace(key);
  if (!n.json->is_object()) return nullptr;
  auto it = n.json->find(key);
  return it == n.json->end() ? nullptr : &*it;
}

void Settings::Error(std::string message) { log_->Add(node().pointer, std::move(message)); }
void Settings::Error(std::string_view key, std::string message) { log_->Add(PointerOf(key), std::move(message)); }
void Settings::ErrorAt(std::string pointer, std::string message) { log_->Add(std::move(pointer), std::move(message)); }

bool Settings::Read(std::string_view key, bool& out) {
  const json* v = Find(key);
  if (!v) return false;
  if (!v->is_boolean()) {
    Error(key, Quote(key) + " expects true or false");
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool Settings::Read(std::string_view key, int& out) {
  const json* v = Find(key);
  if (!v) return false;
  // A number written with a fraction, even 3.0, is parsed as floating point and so refused.
  if (!v->is_number_integer()) {
    Error(key, Quote(key) + " expects a whole number");
    return false;
  }
  out = v->get<int>();
  return true;
}

bool Settings::Read(std::string_view key, float& out) {
  const json* v = Find(key);
  if (!v) return false;
  if (!v->is_number()) {
    Error(key, Quote(key) + " expects a number");
    return false;
  }
  out = v->get<float>();
  return true;
}

bool Settings::Read(std::string_view key, std::string& out) {
  const json* v = Find(key);
  if (!v) return false;
  if (!v->is_string()) {
    Error(key, Quote(key) + " expects a string");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool Settings::ReadFloats(std::string_view key, float* out, int count, const char* shape) {
  const json* v = Find(key);
  if (!v) return false;
  // Works on a copy that starts with the current values: a refused value leaves out untouched, and
  // elements JsonFloats does not write keep what they had.
  std::vector<float> read(out, out + count);
  if (!JsonFloats(*v, read.data(), count)) {
    Error(key, Quote(key) + " expects " + shape);
    return false;
  }
  std::copy(read.begin(), read.end(), out);
  return true;
}

bool Settings::ReadColor(std::string_view key, Color& out) {
  // Relies on Color holding its four floats in a row, starting at r.
  return ReadFloats(key, &out.r, 4, "[r, g, b] or [r, g, b, a]");
}

bool Settings::ReadEase(std::string_view key, Ease& out) {
  const json* v = Find(key);
  if (!v) return false;
  // A value that is not a string takes the same path as an unknown name, so both get one message.
  auto e = v->is_string() ? ParseEase(v->get<std::string>()) : std::nullopt;
  if (!e) {
    Error(key, Quote(key) + ": unknown easing " + v->dump() + " (docs/scenes.md lists them)");
    return false;
  }
  out = *e;
  return true;
}

bool Settings::ReadObject(std::string_view key, Object*& out) {
  const json* v = Find(key);
  if (!v) return false;
  // An explicit null counts as read and clears the reference, whereas an absent key returns false
  // and keeps it.
  if (v->is_null()) {
    out = nullptr;
    return true;
  }
  if (!v->is_string()) {
    Error(key, Quote(key) + " expects an object path");
    return false;
  }
  Object* o = refs_->find(v->get<std::string>());
  if (!o) {
    Error(key, Quote(key) + ": no object at '" + v->get<std::string>() + "'");
    return false;
  }
  out = o;
  return true;
}

bool Settings::ReadCalls(std::string_view key, std::vector<Call>& out) {
  const json* v = Find(key);
  if (!v) return false;
  // Bound into a separate list, so a failed binding keeps the old handlers and a successful one
  // replaces them instead of adding to them.
  std::vector<Call> calls;
  std::string err = BindCalls(calls, *v, *refs_);
  if (!err.empty()) {
    Error(key, Quote(key) + ": " + err);
    return false;
  }
  out = std::move(calls);
  return true;
}

const Sprite* Settings::Picture(const json& value, const std::string& pointer) {
  if (!value.is_string()) {
    ErrorAt(pointer, "expects a picture's resource path");
    return nullptr;
  }
  const std::string path = value.get<std::string>();
  const Sprite* s = resources_->LoadSprite(path);
  if (!s) ErrorAt(pointer, "no picture '" + path + "'");
  return s;
}

bool Settings::ReadPicture(std::string_view key, const Sprite*& out) {
  const json* v = Find(key);
  if (!v) return false;
  if (!v->is_string()) {
    Error(key, Quote(key) + " expects a picture's resource path");
    return false;
  }
  const Sprite* s = Picture(*v, PointerOf(key));
  // Picture has already recorded the mistake; adding another here would report it twice.
  if (!s) return false;
  out = s;
  return true;
}

// Elements that are not objects are reported and skipped, so the result can be shorter than the
// list and its positions need not match the file's.
std::vector<Settings> Settings::Objects(std::string_view key, const char* what) {
  std::vector<Settings> out;
  const json* v = Find(key);
  if (!v) return out;
  if (!v->is_array()) {
    Error(key, Quote(key) + " expects a list");
    return out;
  }
  std::string base = PointerOf(key);
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& e = (*v)[i];
    std::string at = PointerJoin(base, i);
    if (!e.is_object()) {
      ErrorAt(at, std::string("expects ") + what + " as a JSON object");
      continue;
    }
    // Taken before the push, as in the constructor: with the entry at node 0, the first list read
    // from it with two valid elements gets nodes 1 and 2. Each returned reader keeps its index, so
    // nodes must not be removed or reordered while readers are in use.
    std::size_t index = log_->nodes_.size();
    log_->nodes_.push_back({&e, at, what, {}});
    out.push_back(Settings(*log_, index, *refs_, *resources_, override_));
  }
  return out;
}

}  // namespace eng

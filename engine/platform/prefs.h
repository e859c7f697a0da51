// Stored settings: a key-value store of integers, floats and flags, with a default for absent keys.
// Writing a key and saving the store are separate, as the game expects.
//
// Saving is crash-safe. The store is written to a new file, flushed to disk, and renamed over the old
// one; the generation before is kept beside it. A file is only believed when its checksum line
// matches, so a truncated or corrupt file falls back to the previous generation and then to the
// defaults, never to a crash.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
 public:
  using Value = std::variant<int, float, bool>;

  // An empty folder keeps the store in memory only (tests).
  explicit Prefs(std::string folder);

  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;
  bool HasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }
  void SetInt(std::string_view key, int v) { Set(key, v); }
  void SetFloat(std::string_view key, float v) { Set(key, v); }
  void SetBool(std::string_view key, bool v) { Set(key, v); }

  // Writes the store to the device; false when it could not (the old file is then left as it was).
  bool Save();
  // Saves only if something was written since the last save (on quit or going to the background).
  bool SaveIfChanged();
  bool dirty() const { return dirty_; }

  // What a restart would read: the saved value of a key, as text ("absent" when it is not saved).
  std::string SavedText(std::string_view key) const;
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  std::string file() const { return folder_.empty() ? "" : folder_ + "/settings.txt"; }
  std::string previousFile() const { return folder_.empty() ? "" : folder_ + "/settings.prev.txt"; }
  std::string newFile() const { return folder_.empty() ? "" : folder_ + "/settings.new.txt"; }

  // Parses a saved store; nullopt when the text is damaged in any way.
  static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text);
  static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
  static std::string FormatValue(const Value& v);

 private:
  void Set(std::string_view key, Value v);
  std::optional<std::map<std::string, Value, std::less<>>> LoadFile(const std::string& file) const;
  std::optional<std::map<std::string, Value, std::less<>>> LoadNewest() const;

  std::string folder_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace eng

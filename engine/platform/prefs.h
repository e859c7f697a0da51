// Stored settings: a key-value store of integers, floats and flags, with a default for absent keys.
// Writing a key and saving the store are separate, as the game expects.
//
// Saving is crash-safe: a kill at any moment of a save, and again at any moment of the next one,
// leaves the newest complete generation loadable. Each file carries a generation number and a
// checksum. A save never writes over, renames over or removes the file that holds the newest good
// generation: it first finishes a rotation an earlier crash left half done, then writes the new
// generation to a temporary file, flushes it to the disk, and only then rotates it into place,
// keeping the generation before it beside it. Loading reads every candidate file and believes the
// good one with the highest generation, so a truncated, corrupt or oversized file falls back to the
// previous generation and then to the defaults, never to a crash. Files of the first format (no
// generation number) still load, as generation 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
 public:
  using Value = std::variant<int, float, bool>;
  using Values = std::map<std::string, Value, std::less<>>;
  // A parsed file: its values and the generation that wrote it (0 for the first format).
  struct Stored {
    std::uint64_t generation = 0;
    Values values;
  };
  // A settings file is a few hundred bytes; one larger than this is refused unread.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  // Generations saturate here; a file claiming more is not one of ours.
  static constexpr std::uint64_t kMaxGeneration = std::uint64_t{1} << 62;

  // An empty folder keeps the store in memory only (tests).
  explicit Prefs(std::string folder);

  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;
  bool HasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }
  void SetInt(std::string_view key, int v) { Set(key, v); }
  void SetFloat(std::string_view key, float v) { Set(key, v); }
  void SetBool(std::string_view key, bool v) { Set(key, v); }

  // Writes the store to the device; false when it could not (what loads is then what loaded before).
  bool Save();
  // Saves only if something was written since the last save (on quit or going to the background).
  bool SaveIfChanged();
  bool dirty() const { return dirty_; }
  // The generation these values were loaded from or last saved as (0: none yet).
  std::uint64_t generation() const { return generation_; }

  // What a restart would read: the saved value of a key, as text ("absent" when it is not saved).
  std::string SavedText(std::string_view key) const;
  const Values& values() const { return values_; }

  std::string file() const { return folder_.empty() ? "" : folder_ + "/settings.txt"; }
  std::string previousFile() const { return folder_.empty() ? "" : folder_ + "/settings.prev.txt"; }
  std::string newFile() const { return folder_.empty() ? "" : folder_ + "/settings.new.txt"; }

  // Parses a saved store; nullopt when the text is damaged in any way.
  static std::optional<Stored> ParseStored(std::string_view text);
  static std::optional<Values> Parse(std::string_view text);
  static std::string Serialize(const Values& values, std::uint64_t generation = 1);
  static std::string FormatValue(const Value& v);

 private:
  // The three places a generation can be found, in the order that wins a tie.
  enum Slot { kCurrent, kNew, kPrevious, kSlots };
  struct Found {
    std::optional<Stored> slot[kSlots];
    int newest = -1;  // the slot holding the newest good generation, -1 if none
  };
  std::string PathOf(int slot) const;
  Found ReadAll() const;
  std::optional<Stored> ReadFile(const std::string& path) const;
  void Set(std::string_view key, Value v);

  std::string folder_;
  Values values_;
  std::uint64_t generation_ = 0;
  bool dirty_ = false;
};

}  // namespace eng

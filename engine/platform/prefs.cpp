#include "platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/diag.h"
#include "core/value_text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

constexpr std::string_view kHeader = "valdorra-settings 1";

// FNV-1a over the body; enough to notice truncation and stray bytes, which is all it is for.
std::uint32_t Checksum(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

bool ValidKey(std::string_view k) {
  if (k.empty()) return false;
  for (char c : k)
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return false;
  return true;
}

// Writes the whole file and flushes it to the disk before returning.
bool WriteDurably(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// In the browser the settings folder is in memory, mounted over IndexedDB (tools/web/pre.js): a save
// is on the device only once the page has copied the folder there. The copy takes the folder as a
// whole, so IndexedDB holds the same generations a crash-safe save leaves on a disk.
void PersistToBrowserStorage() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.valdorraPersist) Module.valdorraPersist();
  });
#endif
}

}  // namespace

Prefs::Prefs(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  // The newest good generation wins; a damaged file never replaces good values.
  if (auto v = LoadNewest()) values_ = std::move(*v);
}

std::optional<std::map<std::string, Prefs::Value, std::less<>>> Prefs::LoadNewest() const {
  // After a crash between the two renames of Save there is no current file, but the new one is
  // complete (it was flushed before either rename), so it comes before the previous generation.
  if (auto v = LoadFile(file())) return v;
  if (auto v = LoadFile(newFile())) return v;
  return LoadFile(previousFile());
}

std::optional<std::map<std::string, Prefs::Value, std::less<>>> Prefs::LoadFile(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  auto parsed = Parse(ss.str());
  if (!parsed) DebugNote("settings file " + path + " is damaged; ignoring it");
  return parsed;
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

bool Prefs::GetBool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  return fallback;
}

void Prefs::Set(std::string_view key, Value v) {
  if (!ValidKey(key)) return;
  auto it = values_.find(key);
  if (it != values_.end() && it->second == v) return;
  values_[std::string(key)] = v;
  dirty_ = true;
}

std::string Prefs::FormatValue(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return FormatFloat(*f);
  return std::get<bool>(v) ? "true" : "false";
}

std::string Prefs::Serialize(const std::map<std::string, Value, std::less<>>& values) {
  std::string body;
  for (auto& [k, v] : values) {
    const char* type = std::holds_alternative<int>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "bool";
    body += std::string(type) + " " + k + " " + FormatValue(v) + "\n";
  }
  char sum[16];
  std::snprintf(sum, sizeof sum, "%08x", Checksum(body));
  return std::string(kHeader) + "\n" + body + "checksum " + sum + "\n";
}

std::optional<std::map<std::string, Prefs::Value, std::less<>>> Prefs::Parse(std::string_view text) {
  if (text.substr(0, kHeader.size() + 1) != std::string(kHeader) + "\n") return std::nullopt;
  text.remove_prefix(kHeader.size() + 1);
  std::size_t sumAt = text.rfind("checksum ");
  if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n')) return std::nullopt;
  std::string_view body = text.substr(0, sumAt);
  std::string_view sumLine = text.substr(sumAt + 9);
  if (sumLine.empty() || sumLine.back() != '\n') return std::nullopt;  // truncated inside the last line
  sumLine.remove_suffix(1);
  char expect[16];
  std::snprintf(expect, sizeof expect, "%08x", Checksum(body));
  if (sumLine != expect) return std::nullopt;

  std::map<std::string, Value, std::less<>> out;
  while (!body.empty()) {
    std::size_t nl = body.find('\n');
    std::string_view line = body.substr(0, nl);
    body.remove_prefix(nl == std::string_view::npos ? body.size() : nl + 1);
    std::size_t s1 = line.find(' ');
    std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
    if (s2 == std::string_view::npos) return std::nullopt;
    std::string_view type = line.substr(0, s1), key = line.substr(s1 + 1, s2 - s1 - 1), val = line.substr(s2 + 1);
    if (!ValidKey(key)) return std::nullopt;
    if (type == "int") {
      int i;
      if (!ParseInt(val, i)) return std::nullopt;
      out[std::string(key)] = i;
    } else if (type == "float") {
      float f;
      if (!ParseFloat(val, f)) return std::nullopt;
      out[std::string(key)] = f;
    } else if (type == "bool") {
      bool b;
      if (!ParseBool(val, b)) return std::nullopt;
      out[std::string(key)] = b;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

bool Prefs::Save() {
  if (folder_.empty()) {
    dirty_ = false;
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string tmp = newFile();
  if (!WriteDurably(tmp, Serialize(values_))) {
    DebugNote("cannot write settings to " + folder_);
    return false;
  }
  // Keep the last good generation: if the rename below never happens, it is still what loads.
  if (std::filesystem::exists(file(), ec) && LoadFile(file())) std::filesystem::rename(file(), previousFile(), ec);
  std::filesystem::rename(tmp, file(), ec);
  if (ec) return false;
  SyncFolder(folder_);
  PersistToBrowserStorage();
  dirty_ = false;
  return true;
}

bool Prefs::SaveIfChanged() { return dirty_ ? Save() : true; }

std::string Prefs::SavedText(std::string_view key) const {
  if (folder_.empty()) return "absent";
  auto v = LoadNewest();
  if (!v) return "absent";
  auto it = v->find(key);
  return it == v->end() ? "absent" : FormatValue(it->second);
}

}  // namespace eng

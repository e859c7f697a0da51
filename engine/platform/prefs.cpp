#include "platform/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "core/diag.h"
#include "core/value_text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

// The first format had no generation line; it is still read, never written.
constexpr std::string_view kHeaderV1 = "valdorra-settings 1\n";
constexpr std::string_view kHeader = "valdorra-settings 2\n";
constexpr std::string_view kGeneration = "generation ";
static_assert(kHeaderV1.size() == kHeader.size());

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

bool Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  DebugNote("cannot rename " + from + " to " + to);
  return false;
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
  Found f = ReadAll();
  if (f.newest < 0) return;
  generation_ = f.slot[f.newest]->generation;
  values_ = std::move(f.slot[f.newest]->values);
}

std::string Prefs::PathOf(int slot) const {
  return slot == kCurrent ? file() : slot == kNew ? newFile() : previousFile();
}

Prefs::Found Prefs::ReadAll() const {
  // Every file is a candidate: after a crash between the renames of a save the complete new file
  // is the newest, and after a crash while it was written the current one still is.
  Found f;
  for (int s = 0; s < kSlots; ++s) {
    f.slot[s] = ReadFile(PathOf(s));
    if (f.slot[s] && (f.newest < 0 || f.slot[s]->generation > f.slot[f.newest]->generation)) f.newest = s;
  }
  return f;
}

std::optional<Prefs::Stored> Prefs::ReadFile(const std::string& path) const {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string text;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= kMaxFileBytes;
  if (ok) {
    // One byte more than it said, to notice a file that grows while it is read.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    ok = ok && got <= static_cast<std::size_t>(st.st_size);
    text.resize(got);
  }
  ::close(fd);
  std::optional<Stored> parsed;
  if (ok) parsed = ParseStored(text);
  if (!parsed) DebugNote("settings file " + path + " is damaged or too large; ignoring it");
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

std::string Prefs::Serialize(const Values& values, std::uint64_t generation) {
  std::string body = std::string(kGeneration) + std::to_string(generation) + "\n";
  for (auto& [k, v] : values) {
    const char* type = std::holds_alternative<int>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "bool";
    body += std::string(type) + " " + k + " " + FormatValue(v) + "\n";
  }
  char sum[16];
  std::snprintf(sum, sizeof sum, "%08x", Checksum(body));
  return std::string(kHeader) + body + "checksum " + sum + "\n";
}

std::optional<Prefs::Values> Prefs::Parse(std::string_view text) {
  auto stored = ParseStored(text);
  if (!stored) return std::nullopt;
  return std::move(stored->values);
}

std::optional<Prefs::Stored> Prefs::ParseStored(std::string_view text) {
  if (text.size() > kMaxFileBytes) return std::nullopt;
  bool first = text.substr(0, kHeaderV1.size()) == kHeaderV1;
  if (!first && text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  text.remove_prefix(kHeader.size());
  std::size_t sumAt = text.rfind("checksum ");
  if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n')) return std::nullopt;
  std::string_view body = text.substr(0, sumAt);
  std::string_view sumLine = text.substr(sumAt + 9);
  if (sumLine.empty() || sumLine.back() != '\n') return std::nullopt;  // truncated inside the last line
  sumLine.remove_suffix(1);
  char expect[16];
  std::snprintf(expect, sizeof expect, "%08x", Checksum(body));
  if (sumLine != expect) return std::nullopt;

  Stored out;
  if (!first) {
    // The generation line comes first, digits only.
    if (body.substr(0, kGeneration.size()) != kGeneration) return std::nullopt;
    body.remove_prefix(kGeneration.size());
    std::size_t nl = body.find('\n');
    std::string_view digits = body.substr(0, nl);
    if (nl == std::string_view::npos || digits.empty() || digits[0] == '+' || digits[0] == '-') return std::nullopt;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.generation);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || out.generation > kMaxGeneration)
      return std::nullopt;
    body.remove_prefix(nl + 1);
  }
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
      out.values[std::string(key)] = i;
    } else if (type == "float") {
      float f;
      if (!ParseFloat(val, f)) return std::nullopt;
      out.values[std::string(key)] = f;
    } else if (type == "bool") {
      bool b;
      if (!ParseBool(val, b)) return std::nullopt;
      out.values[std::string(key)] = b;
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
  Found f = ReadAll();
  // A crash between the renames of an earlier save left the newest generation in the temporary
  // file, which is about to be written: finish that rotation first, so it is in place before it.
  if (f.newest == kNew) {
    const std::optional<Stored>& cur = f.slot[kCurrent];
    const std::optional<Stored>& prev = f.slot[kPrevious];
    const bool keepCurrent = cur && (!prev || cur->generation >= prev->generation);
    if (keepCurrent && !Rename(file(), previousFile())) return false;
    if (!Rename(newFile(), file())) return false;
    SyncFolder(folder_);
    if (keepCurrent) f.slot[kPrevious] = std::move(f.slot[kCurrent]);
    f.slot[kCurrent] = std::move(f.slot[kNew]);
    f.slot[kNew].reset();
    f.newest = kCurrent;
  }
  const std::uint64_t generation = f.newest < 0 ? 1 : std::min(f.slot[f.newest]->generation + 1, kMaxGeneration);
  const std::string text = Serialize(values_, generation);
  if (text.size() > kMaxFileBytes) {
    DebugNote("settings of " + std::to_string(text.size()) + " bytes are too large to save");
    return false;
  }
  // The temporary file now holds nothing that loads in preference to the current file.
  if (!WriteDurably(newFile(), text)) {
    DebugNote("cannot write settings to " + folder_);
    ::unlink(newFile().c_str());
    return false;
  }
  // The newest good generation becomes the previous one. When the current file is damaged or older
  // than the previous one, it is simply replaced and the previous generation stays.
  bool rotated = f.newest != kCurrent || Rename(file(), previousFile());
  if (!rotated || !Rename(newFile(), file())) {
    // What loads is what loaded before this save.
    ::unlink(newFile().c_str());
    return false;
  }
  SyncFolder(folder_);
  generation_ = generation;
  PersistToBrowserStorage();
  dirty_ = false;
  return true;
}

bool Prefs::SaveIfChanged() { return dirty_ ? Save() : true; }

std::string Prefs::SavedText(std::string_view key) const {
  if (folder_.empty()) return "absent";
  Found f = ReadAll();
  if (f.newest < 0) return "absent";
  const Values& v = f.slot[f.newest]->values;
  auto it = v.find(key);
  return it == v.end() ? "absent" : FormatValue(it->second);
}

}  // namespace eng

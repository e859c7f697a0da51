// Fuzzes the stored settings: the file parser, and the store's choice among the three files it may
// find after a crash.
//
// The input is up to three settings files separated by a line "=====": the current file, the new one
// and the previous one (a missing part is a missing file; an empty part an empty file). A part that
// starts with '!' gets a correct checksum line in place of its own, so that the fuzzer reaches the
// lines behind the checksum as often as the checksum itself. Checked:
// - whatever parses serializes and parses back to the same values and generation;
// - the store loads the good file with the highest generation (the current one, then the new one,
//   then the previous one on a tie), or nothing;
// - a save from that state succeeds, loads back exactly, with a higher generation (unless already at
//   the largest), and leaves the newest generation it found as the fallback.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "prefs_fuzzer: %s\n", what);
  std::abort();
}

// Values compared as the file prints them, so that a stored NaN equals itself.
bool SameValues(const Prefs::Values& a, const Prefs::Values& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
    if (ia->first != ib->first || ia->second.index() != ib->second.index() ||
        Prefs::FormatValue(ia->second) != Prefs::FormatValue(ib->second))
      return false;
  return true;
}

const fs::path& Folder() {
  // In memory where the system has it: a save flushes to the disk every run.
  static const fs::path folder = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("valdorra-prefs-fuzz-" + std::to_string(::getpid()));
  }();
  return folder;
}

// The part with its checksum line made right: everything after the first line up to a last line
// "checksum ..." is the body.
std::string WithChecksum(std::string_view part) {
  std::size_t nl = part.find('\n');
  if (nl == std::string_view::npos) return std::string(part);
  std::string_view header = part.substr(0, nl + 1), body = part.substr(nl + 1);
  std::size_t sum = body.rfind("checksum ");
  if (sum != std::string_view::npos && (sum == 0 || body[sum - 1] == '\n')) body = body.substr(0, sum);
  std::uint32_t h = 2166136261u;
  for (unsigned char c : body) h = (h ^ c) * 16777619u;
  char line[32];
  std::snprintf(line, sizeof line, "checksum %08x\n", h);
  return std::string(header) + std::string(body) + line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  constexpr std::string_view kSeparator = "\n=====\n";
  auto add = [&](std::string_view part) {
    parts.push_back(!part.empty() && part[0] == '!' ? WithChecksum(part.substr(1)) : std::string(part));
  };
  while (parts.size() < 2) {
    std::size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    add(input.substr(0, at + 1));
    input.remove_prefix(at + kSeparator.size());
  }
  add(input);

  // The parser on its own, and its round trip.
  std::optional<Prefs::Stored> parsed[3];
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parsed[i] = Prefs::ParseStored(parts[i]);
    if (!parsed[i]) continue;
    if (parts[i].size() > Prefs::kMaxFileBytes) Fail("an oversized text parsed");
    auto again = Prefs::ParseStored(Prefs::Serialize(parsed[i]->values, parsed[i]->generation));
    if (!again) Fail("a parsed store does not parse back");
    if (again->generation != parsed[i]->generation) Fail("the generation changed in a round trip");
    if (!SameValues(again->values, parsed[i]->values)) Fail("the values changed in a round trip");
  }

  // The store on those files.
  const fs::path& folder = Folder();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  const char* names[] = {"settings.txt", "settings.new.txt", "settings.prev.txt"};
  for (std::size_t i = 0; i < parts.size(); ++i) std::ofstream(folder / names[i], std::ios::binary) << parts[i];
  int newest = -1;
  for (int i = 0; i < 3; ++i)
    if (parsed[i] && (newest < 0 || parsed[i]->generation > parsed[newest]->generation)) newest = i;

  Prefs p(folder.string());
  if (newest < 0) {
    if (!p.values().empty() || p.generation() != 0) Fail("values loaded from no good file");
  } else {
    if (p.generation() != parsed[newest]->generation) Fail("not the newest generation loaded");
    if (!SameValues(p.values(), parsed[newest]->values)) Fail("not the newest file's values loaded");
  }
  p.SetInt("FuzzSaved", static_cast<int>(size));
  if (!p.Save()) {
    // Only a store too large for a file may fail to save here.
    if (Prefs::Serialize(p.values(), p.generation() + 1).size() <= Prefs::kMaxFileBytes) Fail("a save failed");
  } else {
    if (newest >= 0 && p.generation() <= parsed[newest]->generation &&
        parsed[newest]->generation != Prefs::kMaxGeneration)
      Fail("a save did not raise the generation");
    Prefs q(folder.string());
    if (q.generation() != p.generation() || !SameValues(q.values(), p.values())) Fail("a save did not load back");
    if (newest >= 0) {
      auto prev = Prefs::ParseStored([&] {
        std::ifstream in(folder / "settings.prev.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
      }());
      if (!prev || prev->generation != parsed[newest]->generation) Fail("the newest generation is not the fallback");
    }
  }
  fs::remove_all(folder, ec);
  return 0;
}

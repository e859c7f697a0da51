/*
 * Reads the link file once into one static Links object and hands out a reference to it. Each
 * entry goes through Read, which keeps a string only when IsAcceptedAddress takes its form, so a
 * bad entry stays blank without affecting the others.
 */
#include "state/links.h"

#include <nlohmann/json.hpp>

#include "core/diag.h"
#include "platform/resources.h"

namespace game {

bool IsAcceptedAddress(const std::string& url) {
  static const char* kSchemes[] = {"https://", "market://", "onestore://", "itms-apps://"};
  for (const char* s : kSchemes) {
    std::string_view scheme(s);
    if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0) {
      // No spaces or control characters: an address, not a command line.
      for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
      return true;
    }
  }
  return false;
}

namespace {
std::string Read(const nlohmann::json& j, const char* group, const char* key) {
  // contains is false on a non-object, so a file holding an array or a number also ends here,
  // before any indexing.
  if (!j.contains(group) || !j[group].is_object() || !j[group].contains(key) || !j[group][key].is_string()) return "";
  std::string url = j[group][key].get<std::string>();
  if (!IsAcceptedAddress(url)) {
    eng::DebugNote(std::string("Config/Links: ") + group + "." + key + " is not an accepted address");
    return "";
  }
  return url;
}
}  // namespace

const Links& GameLinks(eng::Resources& resources) {
  static Links links;
  static bool loaded = false;
  if (loaded) return links;
  // Set before the read, so a missing or invalid file is not tried again and later calls get the
  // empty links.
  loaded = true;
  auto text = resources.ReadText("Config/Links", ".json");
  if (!text) return links;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    eng::DebugNote("Config/Links.json is not valid JSON");
    return links;
  }
  const char* markets[] = {"googlePlay", "oneStore", "appStore"};
  for (int i = 0; i < 3; ++i) {
    links.moreGames[static_cast<std::size_t>(i)] = Read(j, "moreGames", markets[i]);
    links.review[static_cast<std::size_t>(i)] = Read(j, "review", markets[i]);
  }
  links.downloadGooglePlay = Read(j, "download", "googlePlay");
  links.downloadOneStore = Read(j, "download", "oneStore");
  links.appStoreKorean = Read(j, "download", "appStoreKorean");
  links.appStoreJapanese = Read(j, "download", "appStoreJapanese");
  links.appStoreDefault = Read(j, "download", "appStoreDefault");
  return links;
}

}  // namespace game

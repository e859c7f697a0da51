/*
 * Carries out device requests and keeps a record of them. Vibrations are counted, and addresses
 * and shared texts stored, before anything is attempted, so the record holds requests that had no
 * effect on the device too. The haptic device is opened at the first vibration that wants it and
 * then kept until the destructor closes it.
 */
#include "platform/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "core/diag.h"

namespace eng {

Device::Device() = default;

Device::~Device() {
  if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
}

std::string LanguageNameFromCode(const std::string& code) {
  std::string c;
  for (char ch : code) {
    // Only the part before the region or encoding counts: "ko_KR.UTF-8" is looked up as "ko".
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
    c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  static const std::pair<const char*, const char*> names[] = {
      {"ko", "Korean"},  {"ja", "Japanese"},   {"en", "English"},    {"fr", "French"},  {"de", "German"},
      {"es", "Spanish"}, {"it", "Italian"},    {"pt", "Portuguese"}, {"ru", "Russian"}, {"zh", "Chinese"},
      {"nl", "Dutch"},   {"sv", "Swedish"},    {"pl", "Polish"},     {"tr", "Turkish"}, {"ar", "Arabic"},
      {"th", "Thai"},    {"vi", "Vietnamese"}, {"id", "Indonesian"},
  };
  for (auto& [k, n] : names)
    if (c == k) return n;
  // A locale the game has no name for still gets English texts by the language rule.
  return c.empty() || c == "c" || c == "posix" ? "English" : "Unknown";
}

void Device::DetectLanguage() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      language_ = LanguageNameFromCode(locales[0].language);
      // The locale strings belong to the block freed here, so the name has to be worked out first.
      SDL_free(locales);
      return;
    }
    SDL_free(locales);
  }
  const char* lang = std::getenv("LANG");
  // An unset LANG becomes an empty code, which maps to English.
  language_ = LanguageNameFromCode(lang ? lang : "");
}

void Device::Vibrate() {
  ++vibrations_;
  if (!hapticsWanted_) return;
  if (!haptic_) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) {
      // Later calls then only count, without trying to open the device again, until SetHaptics
      // turns it back on.
      hapticsWanted_ = false;
      return;
    }
    haptic_ = SDL_HapticOpen(0);
    if (!haptic_ || SDL_HapticRumbleInit(static_cast<SDL_Haptic*>(haptic_)) != 0) {
      hapticsWanted_ = false;
      return;
    }
  }
  // Rumbles at 0.6 of full strength for 120 milliseconds.
  SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.6f, 120);
}

void Device::OpenUrl(const std::string& url) {
  urls_.push_back(url);
  if (reallyOpen_ && SDL_OpenURL(url.c_str()) != 0)
    DebugNote(std::string("cannot open ") + url + ": " + SDL_GetError());
}

void Device::Share(const std::string& subject, const std::string& text) {
  shares_.push_back({subject, text});
  if (sheet_) sheet_->Share(subject, text);
}

}  // namespace eng

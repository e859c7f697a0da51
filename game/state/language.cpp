/*
 * Picks the text language by exact, case-sensitive name, so "korean" gives English.
 */
#include "state/language.h"

namespace game {

Lang LangOf(std::string_view systemLanguage) {
  if (systemLanguage == "Korean") return Lang::Korean;
  if (systemLanguage == "Japanese") return Lang::Japanese;
  return Lang::English;
}

}  // namespace game

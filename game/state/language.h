// The language rule: texts follow the device's system language, compared by name. "Korean" and
// "Japanese" get their own texts, every other language the English ones.
#pragma once

#include <string_view>

namespace game {

enum class Lang { Korean, Japanese, English };

Lang LangOf(std::string_view systemLanguage);

// One text in the three languages, written in the order the game's tables use.
struct Texts {
  std::string_view ko, ja, en;
  std::string_view In(Lang l) const { return l == Lang::Korean ? ko : l == Lang::Japanese ? ja : en; }
};

}  // namespace game

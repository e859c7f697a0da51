// Where things are in a JSON file: the line of every value and member, by JSON pointer
// ("/objects/3/children/1/components/0/sprite"). The JSON library keeps no positions, and a scene's
// mistakes are found only after parsing, so the loader scans the text once more, lightly, to say
// "Scenes/02.Menu.json:57" rather than a pointer nobody can find by eye.
//
// A member's line is the line of its key; an array element's is where the element begins. The scan
// expects text the parser accepted (comments allowed); on anything else it stops quietly and knows
// the lines it has seen so far.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace eng {

class JsonLines {
 public:
  JsonLines() = default;
  explicit JsonLines(std::string_view text);
  // The line (from 1) of the value at `pointer`, or of its nearest enclosing value the scan saw;
  // 0 when it knows nothing of it.
  int LineOf(std::string_view pointer) const;

 private:
  std::map<std::string, int, std::less<>> lines_;
};

// `base` + "/" + the key escaped as JSON pointers escape it ("Window/Close" → "Window~1Close").
std::string PointerJoin(std::string_view base, std::string_view key);
std::string PointerJoin(std::string_view base, std::size_t index);

}  // namespace eng

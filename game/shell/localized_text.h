// A label whose text the scene gives in the three languages ("ko", "ja", "en"); it shows the one the
// language rule picks when its scene starts. For fixed texts of a scene that no controller fills.
#pragma once

#include <string>

#include "scene/component.h"
#include "scene/registry.h"

namespace game {

class LocalizedText : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<LocalizedText>& c);
  std::string ko, ja, en;
  void Awake() override;
};

}  // namespace game

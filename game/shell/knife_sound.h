#pragma once

#include "scene/component.h"
#include "scene/registry.h"

namespace game {

class SoundsController;

// Lets an animation event play the evade effect.
class KnifeSound : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<KnifeSound>& c);
  SoundsController* SC_Sounds = nullptr;
  void PlaySoundKnife();
};

}  // namespace game

/*
 * Forwards PlaySoundKnife to PlayEvade, not PlayKnife, and does nothing while SC_Sounds is unset.
 */
#include "shell/knife_sound.h"

#include "shell/sounds_controller.h"

namespace game {

void KnifeSound::Describe(eng::ClassBuilder<KnifeSound>& c) {
  VD_FIELD(c, SC_Sounds);
  VD_HANDLER(c, PlaySoundKnife);
}

void KnifeSound::PlaySoundKnife() {
  if (SC_Sounds) SC_Sounds->PlayEvade();
}

}  // namespace game

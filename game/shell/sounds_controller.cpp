#include "shell/sounds_controller.h"

#include "scene/object.h"
#include "scene/world.h"
#include "state/singleton.h"

namespace game {

namespace {
// The 22 effect fields in the order their sources sit on the object; the table is the one place that
// ties a source's position to its effect.
using Field = eng::AudioSource* SoundsController::*;
struct Effect {
  const char* field;
  Field member;
};
constexpr Effect kEffects[] = {
    {"AS_Click", &SoundsController::AS_Click},
    {"AS_Play", &SoundsController::AS_Play},
    {"AS_Back", &SoundsController::AS_Back},
    {"AS_Action", &SoundsController::AS_Action},
    {"AS_Punch1", &SoundsController::AS_Punch1},
    {"AS_Punch2", &SoundsController::AS_Punch2},
    {"AS_Shield", &SoundsController::AS_Shield},
    {"AS_SkillOpen", &SoundsController::AS_SkillOpen},
    {"AS_SkillReady", &SoundsController::AS_SkillReady},
    {"AS_SkillInput", &SoundsController::AS_SkillInput},
    {"AS_SkillFail", &SoundsController::AS_SkillFail},
    {"AS_Skill", &SoundsController::AS_Skill},
    {"AS_SkillFinish", &SoundsController::AS_SkillFinish},
    {"AS_Knock", &SoundsController::AS_Knock},
    {"AS_Evade", &SoundsController::AS_Evade},
    {"AS_Smash", &SoundsController::AS_Smash},
    {"AS_Knife", &SoundsController::AS_Knife},
    {"AS_Broken", &SoundsController::AS_Broken},
    {"AS_Sword", &SoundsController::AS_Sword},
    {"AS_Turn", &SoundsController::AS_Turn},
    {"AS_FireHand", &SoundsController::AS_FireHand},
    {"AS_WaterHand", &SoundsController::AS_WaterHand},
};
}  // namespace

void SoundsController::Describe(eng::ClassBuilder<SoundsController>& c) {
  c.Field("S_Singleton", &SoundsController::S_Singleton);
  for (const Effect& e : kEffects) c.Field(e.field, e.member);
  c.Handler("PlayClick", &SoundsController::PlayClick)
      .Handler("PlayPlay", &SoundsController::PlayPlay)
      .Handler("PlayBack", &SoundsController::PlayBack)
      .Handler("PlayAction", &SoundsController::PlayAction)
      .Handler("PlayPunch1", &SoundsController::PlayPunch1)
      .Handler("PlayPunch2", &SoundsController::PlayPunch2)
      .Handler("PlayShield", &SoundsController::PlayShield)
      .Handler("PlaySkillOpen", &SoundsController::PlaySkillOpen)
      .Handler("PlaySkillReady", &SoundsController::PlaySkillReady)
      .Handler("PlaySkillInput", &SoundsController::PlaySkillInput)
      .Handler("PlaySkillFail", &SoundsController::PlaySkillFail)
      .Handler("PlaySkill", &SoundsController::PlaySkill)
      .Handler("PlaySkillFinish", &SoundsController::PlaySkillFinish)
      .Handler("PlayKnock", &SoundsController::PlayKnock)
      .Handler("PlayEvade", &SoundsController::PlayEvade)
      .Handler("PlaySmash", &SoundsController::PlaySmash)
      .Handler("PlayKnife", &SoundsController::PlayKnife)
      .Handler("PlayBroken", &SoundsController::PlayBroken)
      .Handler("PlaySword", &SoundsController::PlaySword)
      .Handler("PlayTurn", &SoundsController::PlayTurn)
      .Handler("PlayFireHand", &SoundsController::PlayFireHand)
      .Handler("PlayWaterHand", &SoundsController::PlayWaterHand);
}

void SoundsController::Awake() {
  S_Singleton = Singleton::instance;
  // Sources are taken in the order they are attached; the scene must carry all 22.
  auto sources = object()->GetAll<eng::AudioSource>();
  for (std::size_t i = 0; i < std::size(kEffects) && i < sources.size(); ++i) this->*kEffects[i].member = sources[i];
}

void SoundsController::OnDestroy() {
  S_Singleton = nullptr;
  for (const Effect& e : kEffects) this->*e.member = nullptr;
}

void SoundsController::Play(eng::AudioSource* source, const char* operation) {
  world().audio().RecordEffect(operation);
  if (source) source->Play();
}

void SoundsController::PlayClick() { Play(AS_Click, "PlayClick"); }
void SoundsController::PlayPlay() { Play(AS_Play, "PlayPlay"); }
void SoundsController::PlayBack() { Play(AS_Back, "PlayBack"); }
void SoundsController::PlayAction() { Play(AS_Action, "PlayAction"); }
void SoundsController::PlayPunch1() { Play(AS_Punch1, "PlayPunch1"); }
void SoundsController::PlayPunch2() { Play(AS_Punch2, "PlayPunch2"); }
void SoundsController::PlayShield() { Play(AS_Shield, "PlayShield"); }
void SoundsController::PlaySkillOpen() { Play(AS_SkillOpen, "PlaySkillOpen"); }
void SoundsController::PlaySkillReady() { Play(AS_SkillReady, "PlaySkillReady"); }
void SoundsController::PlaySkillInput() { Play(AS_SkillInput, "PlaySkillInput"); }
void SoundsController::PlaySkillFail() { Play(AS_SkillFail, "PlaySkillFail"); }
void SoundsController::PlaySkill() { Play(AS_Skill, "PlaySkill"); }
void SoundsController::PlaySkillFinish() { Play(AS_SkillFinish, "PlaySkillFinish"); }
void SoundsController::PlayKnock() { Play(AS_Knock, "PlayKnock"); }
void SoundsController::PlayEvade() { Play(AS_Evade, "PlayEvade"); }
void SoundsController::PlaySmash() { Play(AS_Smash, "PlaySmash"); }
void SoundsController::PlayKnife() { Play(AS_Knife, "PlayKnife"); }
void SoundsController::PlayBroken() { Play(AS_Broken, "PlayBroken"); }
void SoundsController::PlaySword() { Play(AS_Sword, "PlaySword"); }
void SoundsController::PlayTurn() { Play(AS_Turn, "PlayTurn"); }
void SoundsController::PlayFireHand() { Play(AS_FireHand, "PlayFireHand"); }
void SoundsController::PlayWaterHand() { Play(AS_WaterHand, "PlayWaterHand"); }

void KnifeSound::Describe(eng::ClassBuilder<KnifeSound>& c) {
  c.Field("SC_Sounds", &KnifeSound::SC_Sounds).Handler("PlaySoundKnife", &KnifeSound::PlaySoundKnife);
}

void KnifeSound::PlaySoundKnife() {
  if (SC_Sounds) SC_Sounds->PlayEvade();
}

}  // namespace game

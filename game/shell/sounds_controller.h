// The sound-effect player of a scene: 22 audio sources on its own object, one per effect, played by
// name. Each effect restarts when played again; different effects overlap. The global listener volume
// (the player's effect volume) applies to all of them.
#pragma once

#include <array>

#include "audio/audio.h"
#include "scene/component.h"
#include "scene/registry.h"

namespace game {

class Singleton;

class SoundsController : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<SoundsController>& c);

  Singleton* S_Singleton = nullptr;
  eng::AudioSource* AS_Click = nullptr;
  eng::AudioSource* AS_Play = nullptr;
  eng::AudioSource* AS_Back = nullptr;
  eng::AudioSource* AS_Action = nullptr;
  eng::AudioSource* AS_Punch1 = nullptr;
  eng::AudioSource* AS_Punch2 = nullptr;
  eng::AudioSource* AS_Shield = nullptr;
  eng::AudioSource* AS_SkillOpen = nullptr;
  eng::AudioSource* AS_SkillReady = nullptr;
  eng::AudioSource* AS_SkillInput = nullptr;
  eng::AudioSource* AS_SkillFail = nullptr;
  eng::AudioSource* AS_Skill = nullptr;
  eng::AudioSource* AS_SkillFinish = nullptr;
  eng::AudioSource* AS_Knock = nullptr;
  eng::AudioSource* AS_Evade = nullptr;
  eng::AudioSource* AS_Smash = nullptr;
  eng::AudioSource* AS_Knife = nullptr;
  eng::AudioSource* AS_Broken = nullptr;
  eng::AudioSource* AS_Sword = nullptr;
  eng::AudioSource* AS_Turn = nullptr;
  eng::AudioSource* AS_FireHand = nullptr;
  eng::AudioSource* AS_WaterHand = nullptr;

  void Awake() override;

  void PlayClick();
  void PlayPlay();
  void PlayBack();
  void PlayAction();
  void PlayPunch1();
  void PlayPunch2();
  void PlayShield();
  void PlaySkillOpen();
  void PlaySkillReady();
  void PlaySkillInput();
  void PlaySkillFail();
  void PlaySkill();
  void PlaySkillFinish();
  void PlayKnock();
  void PlayEvade();
  void PlaySmash();
  void PlayKnife();
  void PlayBroken();
  void PlaySword();
  void PlayTurn();
  void PlayFireHand();
  void PlayWaterHand();

 private:
  void Play(eng::AudioSource* source, const char* operation);
};

}  // namespace game

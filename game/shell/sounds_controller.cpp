/*
 * Binds the audio sources on its object to named effects and plays them on request. One table
 * supplies both the field names for Describe and the positions for Awake, so the two cannot drift
 * apart. The Play methods all go through Play, which records the request and then sounds the
 * source.
 */
#include "shell/sounds_controller.h"

#include "scene/object.h"
#include "scene/world.h"
#include "state/singleton.h"

namespace game {

namespace {
// The 22 effect fields in the order their sources sit on the object; the table is the one place that
// ties a source's position to its effect.
using Field = eng::AudioSource* SoundsController::*;
// Pairs a field's name with a pointer to that member, so loops can register and fill the fields
// without naming each one.
struct Effect {
  const char* field;
  Field member;
};
// The effect named by its member: EFFECT(AS_Click) is {"AS_Click", &SoundsController::AS_Click}.
#define EFFECT(member) \
  Effect { #member, &SoundsController::member }
// Order matters: the first source becomes AS_Click, the fourth AS_Action and the last
// AS_WaterHand. Inserting an entry in the middle shifts each later effect to the next source, so
// the scene's object must change with it.
constexpr Effect kEffects[] = {
    EFFECT(AS_Click),     EFFECT(AS_Play),      EFFECT(AS_Back),        EFFECT(AS_Action),     EFFECT(AS_Punch1),
    EFFECT(AS_Punch2),    EFFECT(AS_Shield),    EFFECT(AS_SkillOpen),   EFFECT(AS_SkillReady), EFFECT(AS_SkillInput),
    EFFECT(AS_SkillFail), EFFECT(AS_Skill),     EFFECT(AS_SkillFinish), EFFECT(AS_Knock),      EFFECT(AS_Evade),
    EFFECT(AS_Smash),     EFFECT(AS_Knife),     EFFECT(AS_Broken),      EFFECT(AS_Sword),      EFFECT(AS_Turn),
    EFFECT(AS_FireHand),  EFFECT(AS_WaterHand),
};
#undef EFFECT
}  // namespace

// The effect fields come from the table, but the handlers are listed by hand, so a new effect
// needs a table entry, a Play method and a handler line.
void SoundsController::Describe(eng::ClassBuilder<SoundsController>& c) {
  VD_FIELD(c, S_Singleton);
  for (const Effect& e : kEffects) c.Field(e.field, e.member);
  VD_HANDLER(c, PlayClick);
  VD_HANDLER(c, PlayPlay);
  VD_HANDLER(c, PlayBack);
  VD_HANDLER(c, PlayAction);
  VD_HANDLER(c, PlayPunch1);
  VD_HANDLER(c, PlayPunch2);
  VD_HANDLER(c, PlayShield);
  VD_HANDLER(c, PlaySkillOpen);
  VD_HANDLER(c, PlaySkillReady);
  VD_HANDLER(c, PlaySkillInput);
  VD_HANDLER(c, PlaySkillFail);
  VD_HANDLER(c, PlaySkill);
  VD_HANDLER(c, PlaySkillFinish);
  VD_HANDLER(c, PlayKnock);
  VD_HANDLER(c, PlayEvade);
  VD_HANDLER(c, PlaySmash);
  VD_HANDLER(c, PlayKnife);
  VD_HANDLER(c, PlayBroken);
  VD_HANDLER(c, PlaySword);
  VD_HANDLER(c, PlayTurn);
  VD_HANDLER(c, PlayFireHand);
  VD_HANDLER(c, PlayWaterHand);
}

void SoundsController::Awake() {
  S_Singleton = Singleton::instance;
  // Sources are taken in the order they are attached; the scene must carry all 22.
  auto sources = object()->GetAll<eng::AudioSource>();
  // Stops at the shorter of the two lists: with 20 sources the last two effects keep the value
  // they had, and sources beyond the 22nd are ignored. The dot binds before ->*, so the table's
  // member pointer is read first and then applied to this object.
  for (std::size_t i = 0; i < std::size(kEffects) && i < sources.size(); ++i) this->*kEffects[i].member = sources[i];
}

// The request is recorded before the null check, so an effect without a source is still noted
// although nothing sounds.
void SoundsController::Play(eng::AudioSource* source, const char* operation) {
  world().audio().RecordEffect(operation);
  if (source) source->Play();
}

// Each method passes its own name as the recorded operation. The string is typed by hand, so
// renaming a method means changing it too.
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

}  // namespace game

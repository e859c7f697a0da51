/*
 * Registers the objects a Part 3 scene can bind and supplies the one sequence this part adds, the
 * wait for the thrown knife, which the staging rows start by name.
 */
#include "story/story3_controller.h"

#include "menus/setting_controller.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

void Story3Controller::Describe(eng::ClassBuilder<Story3Controller>& c) {
  DescribeStory(c);
  VD_FIELD(c, GO_Eva);
  VD_FIELD(c, GO_Karen);
  VD_FIELD(c, GO_Knife);
  VD_FIELD(c, A_Knife);
  VD_FIELD(c, Img_Eva);
  VD_FIELD(c, Img_Karen);
  VD_FIELD(c, GO_Lisa);
  VD_FIELD(c, GO_Lisa2);
  VD_FIELD(c, GO_Zac);
  VD_FIELD(c, GO_Poison);
  VD_FIELD(c, GO_LisaDied);
  VD_FIELD(c, GO_LisaHand);
  VD_FIELD(c, GO_EvaLisa);
  VD_FIELD(c, Img_Lisa);
  VD_FIELD(c, Img_Lisa2);
  VD_FIELD(c, Img_Zac);
  VD_FIELD(c, GO_Jin);
  VD_FIELD(c, GO_Mark);
  VD_FIELD(c, GO_Blowfish);
  VD_FIELD(c, GO_PopupBackground);
  VD_FIELD(c, GO_Nababa);
  VD_FIELD(c, Img_Jin);
  VD_FIELD(c, Img_Mark);
  VD_FIELD(c, Img_Blowfish);
  VD_FIELD(c, GO_Camp);
  VD_FIELD(c, GO_Mountain);
  VD_FIELD(c, GO_Kaiser);
  VD_FIELD(c, GO_Kaiser2);
  VD_FIELD(c, GO_Mellisa);
  VD_FIELD(c, GO_Charlotte);
  VD_FIELD(c, GO_RedCaptain);
  VD_FIELD(c, GO_Redhat);
  VD_FIELD(c, GO_ZacDied);
  VD_FIELD(c, GO_MellisaDied1);
  VD_FIELD(c, GO_MellisaDied2);
  VD_FIELD(c, GO_RedhatDied);
  VD_FIELD(c, Img_Kaiser);
  VD_FIELD(c, Img_Kaiser2);
  VD_FIELD(c, Img_Mellisa);
  VD_FIELD(c, Img_Charlotte);
  VD_FIELD(c, Img_RedCaptain);
  VD_FIELD(c, Img_Redhat);
  VD_FIELD(c, GO_IllurMark);
  VD_FIELD(c, GO_Epilogue);
  VD_FIELD(c, fAniTime);
  // The throwKnife steps start this sequence through the string "CallbackAnimationEnd", so the
  // registered name must stay the same as the one in the tables.
  VD_SEQUENCE(c, CallbackAnimationEnd);
}

// The name passed here matches the animationWaits row that pairs A_Knife with the closing steps:
// hide GO_Knife, then unlock. Without that unlock, the lock taken at 403 or 728 would stay on.
eng::Sequence Story3Controller::CallbackAnimationEnd() { return WaitAnimation("CallbackAnimationEnd", fAniTime); }

}  // namespace game

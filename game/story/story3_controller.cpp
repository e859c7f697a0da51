#include "story/story3_controller.h"

#include "menus/setting_controller.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

void Story3Controller::Describe(eng::ClassBuilder<Story3Controller>& c) {
  DescribeStory(c);
  c.Field("GO_Eva", &Story3Controller::GO_Eva)
      .Field("GO_Karen", &Story3Controller::GO_Karen)
      .Field("GO_Knife", &Story3Controller::GO_Knife)
      .Field("A_Knife", &Story3Controller::A_Knife)
      .Field("Img_Eva", &Story3Controller::Img_Eva)
      .Field("Img_Karen", &Story3Controller::Img_Karen)
      .Field("GO_Lisa", &Story3Controller::GO_Lisa)
      .Field("GO_Lisa2", &Story3Controller::GO_Lisa2)
      .Field("GO_Zac", &Story3Controller::GO_Zac)
      .Field("GO_Poison", &Story3Controller::GO_Poison)
      .Field("GO_LisaDied", &Story3Controller::GO_LisaDied)
      .Field("GO_LisaHand", &Story3Controller::GO_LisaHand)
      .Field("GO_EvaLisa", &Story3Controller::GO_EvaLisa)
      .Field("Img_Lisa", &Story3Controller::Img_Lisa)
      .Field("Img_Lisa2", &Story3Controller::Img_Lisa2)
      .Field("Img_Zac", &Story3Controller::Img_Zac)
      .Field("GO_Jin", &Story3Controller::GO_Jin)
      .Field("GO_Mark", &Story3Controller::GO_Mark)
      .Field("GO_Blowfish", &Story3Controller::GO_Blowfish)
      .Field("GO_PopupBackground", &Story3Controller::GO_PopupBackground)
      .Field("GO_Nababa", &Story3Controller::GO_Nababa)
      .Field("Img_Jin", &Story3Controller::Img_Jin)
      .Field("Img_Mark", &Story3Controller::Img_Mark)
      .Field("Img_Blowfish", &Story3Controller::Img_Blowfish)
      .Field("GO_Camp", &Story3Controller::GO_Camp)
      .Field("GO_Mountain", &Story3Controller::GO_Mountain)
      .Field("GO_Kaiser", &Story3Controller::GO_Kaiser)
      .Field("GO_Kaiser2", &Story3Controller::GO_Kaiser2)
      .Field("GO_Mellisa", &Story3Controller::GO_Mellisa)
      .Field("GO_Charlotte", &Story3Controller::GO_Charlotte)
      .Field("GO_RedCaptain", &Story3Controller::GO_RedCaptain)
      .Field("GO_Redhat", &Story3Controller::GO_Redhat)
      .Field("GO_ZacDied", &Story3Controller::GO_ZacDied)
      .Field("GO_MellisaDied1", &Story3Controller::GO_MellisaDied1)
      .Field("GO_MellisaDied2", &Story3Controller::GO_MellisaDied2)
      .Field("GO_RedhatDied", &Story3Controller::GO_RedhatDied)
      .Field("Img_Kaiser", &Story3Controller::Img_Kaiser)
      .Field("Img_Kaiser2", &Story3Controller::Img_Kaiser2)
      .Field("Img_Mellisa", &Story3Controller::Img_Mellisa)
      .Field("Img_Charlotte", &Story3Controller::Img_Charlotte)
      .Field("Img_RedCaptain", &Story3Controller::Img_RedCaptain)
      .Field("Img_Redhat", &Story3Controller::Img_Redhat)
      .Field("GO_IllurMark", &Story3Controller::GO_IllurMark)
      .Field("GO_Epilogue", &Story3Controller::GO_Epilogue)
      .Field("fAniTime", &Story3Controller::fAniTime)
      .Sequence("CallbackAnimationEnd", &Story3Controller::CallbackAnimationEnd);
}

eng::Sequence Story3Controller::CallbackAnimationEnd() { return WaitAnimation("CallbackAnimationEnd", fAniTime); }

}  // namespace game

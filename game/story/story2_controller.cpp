/*
 * Registers the objects a Part 2 scene can bind and decides whether the review prompt interrupts
 * the end of chapter 9. OfferReview is reached through the beforeHandOver hook of Part 2's tables
 * and keeps its state in the shared Singleton.
 */
#include "story/story2_controller.h"

#include "menus/setting_controller.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

void Story2Controller::Describe(eng::ClassBuilder<Story2Controller>& c) {
  DescribeStory(c);
  // The tables name these fields as strings, such as "GO_Eva", so a field renamed here has to be
  // renamed there too.
  VD_FIELD(c, GO_Review);
  VD_FIELD(c, GO_City);
  VD_FIELD(c, GO_Zidane);
  VD_FIELD(c, GO_Eva);
  VD_FIELD(c, GO_Tuna);
  VD_FIELD(c, GO_PopupBackground);
  VD_FIELD(c, GO_Pigeon);
  VD_FIELD(c, Img_Eva);
  VD_FIELD(c, Img_Tuna);
  VD_FIELD(c, GO_Charlotte);
  VD_FIELD(c, GO_Charlotte2);
  VD_FIELD(c, Img_Charlotte);
  VD_FIELD(c, Img_Charlotte2);
  VD_FIELD(c, GO_Maya);
  VD_FIELD(c, Img_Maya);
  VD_FIELD(c, GO_Mark);
  VD_FIELD(c, GO_Lisa);
  VD_FIELD(c, GO_Guard);
  VD_FIELD(c, GO_Octopus);
  VD_FIELD(c, GO_Plain);
  VD_FIELD(c, GO_Kidnap);
  VD_FIELD(c, GO_Note);
  VD_FIELD(c, Img_Mark);
  VD_FIELD(c, Img_Lisa);
  VD_FIELD(c, Img_Guard);
  VD_FIELD(c, Img_Octopus);
  VD_FIELD(c, GO_Octopus2);
  VD_FIELD(c, GO_Captain);
  VD_FIELD(c, GO_IllurOctopus1);
  VD_FIELD(c, GO_IllurOctopus2);
  VD_FIELD(c, Img_Octopus2);
  VD_FIELD(c, Img_Captain);
  VD_FIELD(c, GO_Shrimp);
  VD_FIELD(c, GO_Clam);
  VD_FIELD(c, GO_Blowfish);
  VD_FIELD(c, GO_Shark);
  VD_FIELD(c, GO_Cheers);
  VD_FIELD(c, GO_Happy);
  VD_FIELD(c, Img_Shrimp);
  VD_FIELD(c, Img_Clam);
  VD_FIELD(c, Img_Blowfish);
  VD_FIELD(c, Img_Shark);
}

bool Story2Controller::OfferReview() {
  Singleton* s = S_Singleton;
  // Stage 91 fails this test, so the end of chapter 9's first half never asks.
  if (iStage != 92 || !s || s->GetMarket() >= 3 || s->GetReview()) return false;
  // Without its window the prompt would pause the story behind nothing and never close: go on instead.
  if (!GO_Review) return false;
  if (SC_Sounds) SC_Sounds->PlayClick();
  // Set only after both early returns, so a scene without the window does not use up the one
  // offer.
  s->SetReview(true);
  world().SetTimeScale(0);
  s->SetShowReview(true);
  GO_Review->SetActive(true);
  return true;
}

}  // namespace game

#include "story/story2_controller.h"

#include "menus/setting_controller.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

void Story2Controller::Describe(eng::ClassBuilder<Story2Controller>& c) {
  DescribeStory(c);
  c.Field("GO_Review", &Story2Controller::GO_Review)
      .Field("GO_City", &Story2Controller::GO_City)
      .Field("GO_Zidane", &Story2Controller::GO_Zidane)
      .Field("GO_Eva", &Story2Controller::GO_Eva)
      .Field("GO_Tuna", &Story2Controller::GO_Tuna)
      .Field("GO_PopupBackground", &Story2Controller::GO_PopupBackground)
      .Field("GO_Pigeon", &Story2Controller::GO_Pigeon)
      .Field("Img_Eva", &Story2Controller::Img_Eva)
      .Field("Img_Tuna", &Story2Controller::Img_Tuna)
      .Field("GO_Charlotte", &Story2Controller::GO_Charlotte)
      .Field("GO_Charlotte2", &Story2Controller::GO_Charlotte2)
      .Field("Img_Charlotte", &Story2Controller::Img_Charlotte)
      .Field("Img_Charlotte2", &Story2Controller::Img_Charlotte2)
      .Field("GO_Maya", &Story2Controller::GO_Maya)
      .Field("Img_Maya", &Story2Controller::Img_Maya)
      .Field("GO_Mark", &Story2Controller::GO_Mark)
      .Field("GO_Lisa", &Story2Controller::GO_Lisa)
      .Field("GO_Guard", &Story2Controller::GO_Guard)
      .Field("GO_Octopus", &Story2Controller::GO_Octopus)
      .Field("GO_Plain", &Story2Controller::GO_Plain)
      .Field("GO_Kidnap", &Story2Controller::GO_Kidnap)
      .Field("GO_Note", &Story2Controller::GO_Note)
      .Field("Img_Mark", &Story2Controller::Img_Mark)
      .Field("Img_Lisa", &Story2Controller::Img_Lisa)
      .Field("Img_Guard", &Story2Controller::Img_Guard)
      .Field("Img_Octopus", &Story2Controller::Img_Octopus)
      .Field("GO_Octopus2", &Story2Controller::GO_Octopus2)
      .Field("GO_Captain", &Story2Controller::GO_Captain)
      .Field("GO_IllurOctopus1", &Story2Controller::GO_IllurOctopus1)
      .Field("GO_IllurOctopus2", &Story2Controller::GO_IllurOctopus2)
      .Field("Img_Octopus2", &Story2Controller::Img_Octopus2)
      .Field("Img_Captain", &Story2Controller::Img_Captain)
      .Field("GO_Shrimp", &Story2Controller::GO_Shrimp)
      .Field("GO_Clam", &Story2Controller::GO_Clam)
      .Field("GO_Blowfish", &Story2Controller::GO_Blowfish)
      .Field("GO_Shark", &Story2Controller::GO_Shark)
      .Field("GO_Cheers", &Story2Controller::GO_Cheers)
      .Field("GO_Happy", &Story2Controller::GO_Happy)
      .Field("Img_Shrimp", &Story2Controller::Img_Shrimp)
      .Field("Img_Clam", &Story2Controller::Img_Clam)
      .Field("Img_Blowfish", &Story2Controller::Img_Blowfish)
      .Field("Img_Shark", &Story2Controller::Img_Shark);
}

bool Story2Controller::OfferReview() {
  Singleton* s = S_Singleton;
  if (iStage != 92 || !s || s->GetMarket() >= 3 || s->GetReview()) return false;
  // Without its window the prompt would pause the story behind nothing and never close: go on instead.
  if (!GO_Review) return false;
  if (SC_Sounds) SC_Sounds->PlayClick();
  s->SetReview(true);
  world().SetTimeScale(0);
  s->SetShowReview(true);
  GO_Review->SetActive(true);
  return true;
}

void Story2Controller::OnDestroy() {
  StoryController::OnDestroy();
  GO_Review = nullptr;
  GO_City = GO_Zidane = GO_Eva = GO_Tuna = GO_PopupBackground = GO_Pigeon = nullptr;
  Img_Eva = Img_Tuna = nullptr;
  GO_Charlotte = GO_Charlotte2 = nullptr;
  Img_Charlotte = Img_Charlotte2 = nullptr;
  GO_Maya = nullptr;
  Img_Maya = nullptr;
  GO_Mark = GO_Lisa = GO_Guard = GO_Octopus = GO_Plain = GO_Kidnap = GO_Note = nullptr;
  Img_Mark = Img_Lisa = Img_Guard = Img_Octopus = nullptr;
  GO_Octopus2 = GO_Captain = GO_IllurOctopus1 = GO_IllurOctopus2 = nullptr;
  Img_Octopus2 = Img_Captain = nullptr;
  GO_Shrimp = GO_Clam = GO_Blowfish = GO_Shark = GO_Cheers = GO_Happy = nullptr;
  Img_Shrimp = Img_Clam = Img_Blowfish = Img_Shark = nullptr;
}

}  // namespace game

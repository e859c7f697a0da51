#include "story/story1_controller.h"

#include "menus/setting_controller.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

void Story1Controller::Describe(eng::ClassBuilder<Story1Controller>& c) {
  DescribeStory(c);
  c.Field("GO_PopupBackground", &Story1Controller::GO_PopupBackground)
      .Field("GO_Map2", &Story1Controller::GO_Map2)
      .Field("GO_Yutana", &Story1Controller::GO_Yutana)
      .Field("GO_Tyrian", &Story1Controller::GO_Tyrian)
      .Field("GO_Malneri", &Story1Controller::GO_Malneri)
      .Field("GO_Negotiation", &Story1Controller::GO_Negotiation)
      .Field("GO_KaiserIcon", &Story1Controller::GO_KaiserIcon)
      .Field("GO_ZacIcon", &Story1Controller::GO_ZacIcon)
      .Field("GO_Arrow", &Story1Controller::GO_Arrow)
      .Field("GO_Castle", &Story1Controller::GO_Castle)
      .Field("GO_Door", &Story1Controller::GO_Door)
      .Field("GO_Eva", &Story1Controller::GO_Eva)
      .Field("GO_Charlotte", &Story1Controller::GO_Charlotte)
      .Field("GO_Lisa", &Story1Controller::GO_Lisa)
      .Field("GO_Letter", &Story1Controller::GO_Letter)
      .Field("Img_Eva", &Story1Controller::Img_Eva)
      .Field("Img_Charlotte", &Story1Controller::Img_Charlotte)
      .Field("Img_Lisa", &Story1Controller::Img_Lisa)
      .Field("GO_Horse", &Story1Controller::GO_Horse)
      .Field("GO_Shrimp", &Story1Controller::GO_Shrimp)
      .Field("GO_Evade", &Story1Controller::GO_Evade)
      .Field("Img_Horse", &Story1Controller::Img_Horse)
      .Field("Img_Shrimp", &Story1Controller::Img_Shrimp)
      .Field("GO_Clam", &Story1Controller::GO_Clam)
      .Field("GO_Trap", &Story1Controller::GO_Trap)
      .Field("Img_Clam", &Story1Controller::Img_Clam)
      .Field("GO_Zac", &Story1Controller::GO_Zac)
      .Field("GO_Octopus", &Story1Controller::GO_Octopus)
      .Field("GO_IllurZac1", &Story1Controller::GO_IllurZac1)
      .Field("GO_IllurZac2", &Story1Controller::GO_IllurZac2)
      .Field("Img_Zac", &Story1Controller::Img_Zac)
      .Field("Img_Octopus", &Story1Controller::Img_Octopus)
      .Field("GO_Tuna", &Story1Controller::GO_Tuna)
      .Field("Img_Tuna", &Story1Controller::Img_Tuna)
      .Field("GO_City", &Story1Controller::GO_City)
      .Field("GO_Inn", &Story1Controller::GO_Inn)
      .Field("GO_Room", &Story1Controller::GO_Room)
      .Field("GO_Shark", &Story1Controller::GO_Shark)
      .Field("GO_IllurShark1", &Story1Controller::GO_IllurShark1)
      .Field("GO_IllurShark2", &Story1Controller::GO_IllurShark2)
      .Field("Img_Shark", &Story1Controller::Img_Shark)
      .Handler("CallbackLoadException", &Story1Controller::CallbackLoadException);
}

void Story1Controller::OnDestroy() {
  StoryController::OnDestroy();
  GO_PopupBackground = GO_Map2 = GO_Yutana = GO_Tyrian = GO_Malneri = GO_Negotiation = nullptr;
  GO_KaiserIcon = GO_ZacIcon = GO_Arrow = nullptr;
  GO_Castle = GO_Door = GO_Eva = GO_Charlotte = GO_Lisa = GO_Letter = nullptr;
  Img_Eva = Img_Charlotte = Img_Lisa = nullptr;
  GO_Horse = GO_Shrimp = GO_Evade = nullptr;
  Img_Horse = Img_Shrimp = nullptr;
  GO_Clam = GO_Trap = nullptr;
  Img_Clam = nullptr;
  GO_Zac = GO_Octopus = GO_IllurZac1 = GO_IllurZac2 = nullptr;
  Img_Zac = Img_Octopus = nullptr;
  GO_Tuna = nullptr;
  Img_Tuna = nullptr;
  GO_City = GO_Inn = GO_Room = GO_Shark = GO_IllurShark1 = GO_IllurShark2 = nullptr;
  Img_Shark = nullptr;
}

}  // namespace game

// The tutorial panel of the battle scenes: eight pages, each a picture of the battle screen with up to
// three text blocks (and, on the last page, a block on the special skill). The battle is paused while
// it is open, so it animates in unscaled time; it reopens on the page where it was closed.
#pragma once

#include <string>

#include "core/math.h"
#include "menus/panel.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "ui/widgets.h"

namespace game {

class TutorialController : public Popup {
 public:
  TutorialController();
  static void Describe(eng::ClassBuilder<TutorialController>& c);

  eng::Image* Img_Background = nullptr;
  eng::Object* GO_Text1 = nullptr;
  eng::Object* GO_Text2 = nullptr;
  eng::Object* GO_Text3 = nullptr;
  eng::Object* GO_Skill = nullptr;
  eng::Text* Txt_Prev = nullptr;
  eng::Text* Txt_Close = nullptr;
  eng::Text* Txt_Next = nullptr;
  eng::Text* Txt_Tutorial1 = nullptr;
  eng::Text* Txt_Tutorial2 = nullptr;
  eng::Text* Txt_Tutorial3 = nullptr;
  eng::Text* Txt_Skill = nullptr;
  eng::Vec3 V_Position1{};
  eng::Vec3 V_Position2{};
  eng::Vec3 V_Position3{};
  int iPage = 1;
  std::string sLanguage;

  void Start() override;

  void InitLanguage();
  void OnClickPrev();
  void OnClickNext();
  void CallbackShowOff();
  void Page1();
  void Page2();
  void Page3();
  void Page4();
  void Page5();
  void Page6();
  void Page7();
  void Page8();

 private:
  void ShowPage(int page);
};

}  // namespace game

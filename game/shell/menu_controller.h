// The main menu: the title in the device's language, the three Part buttons (Part 2 and Part 3 locked
// until the furthest chapter reaches them), settings, the maker's other games, and exit. It hosts the
// three chapter lists and the settings panel, and quits on the back key when nothing is open.
#pragma once

#include <string>

#include "platform/sprite.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "ui/widgets.h"

namespace game {

class Singleton;
class SoundsController;

class MenuController : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<MenuController>& c);

  Singleton* S_Singleton = nullptr;
  SoundsController* SC_Sounds = nullptr;
  eng::SpriteSet Spr_Images;
  eng::Object* GO_TitleK = nullptr;
  eng::Object* GO_SubjectK = nullptr;
  eng::Object* GO_TitleJ = nullptr;
  eng::Object* GO_SubjectJ = nullptr;
  eng::Object* GO_TitleE = nullptr;
  eng::Object* GO_SubjectE = nullptr;
  eng::Object* GO_Copyright = nullptr;
  eng::Object* GO_Setting = nullptr;
  eng::Object* GO_ListPart1 = nullptr;
  eng::Object* GO_ListPart2 = nullptr;
  eng::Object* GO_ListPart3 = nullptr;
  eng::Button* Btn_Part2 = nullptr;
  eng::Button* Btn_Part3 = nullptr;
  eng::Image* Img_Part2 = nullptr;
  eng::Image* Img_Part3 = nullptr;
  eng::Object* GO_Lock2 = nullptr;
  eng::Object* GO_Lock3 = nullptr;
  eng::Text* Txt_Part1 = nullptr;
  eng::Text* Txt_Part2 = nullptr;
  eng::Text* Txt_Part3 = nullptr;
  std::string sLanguage;

  void Start() override;
  void Update() override;

  void OnClickPart1();
  void OnClickPart2();
  void OnClickPart3();
  void OnClickSettings();
  void OnClickAdsList();
  void OnClickExit();
  void CallbackShowOnSubTitle();
  void CallbackShowCopryright();
  void InitLanguage();

 private:
  void OpenList(eng::Object* list, void (Singleton::*setFlag)(bool));
};

}  // namespace game

#include "shell/menu_controller.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/language.h"
#include "state/links.h"
#include "state/singleton.h"

namespace game {

namespace {
constexpr Texts kPart1{"파트 1", "パート 1", "Part 1"};
constexpr Texts kPart2{"파트 2", "パート 2", "Part 2"};
constexpr Texts kPart3{"파트 3", "パート 3", "Part 3"};
// Sheet entries the menu shows on the unlocked Part buttons.
constexpr int kUnlockedPart2 = 7;
constexpr int kUnlockedPart3 = 8;
}  // namespace

void MenuController::Describe(eng::ClassBuilder<MenuController>& c) {
  c.Field("S_Singleton", &MenuController::S_Singleton)
      .Field("SC_Sounds", &MenuController::SC_Sounds)
      .Field("Spr_Images", &MenuController::Spr_Images)
      .Field("GO_TitleK", &MenuController::GO_TitleK)
      .Field("GO_SubjectK", &MenuController::GO_SubjectK)
      .Field("GO_TitleJ", &MenuController::GO_TitleJ)
      .Field("GO_SubjectJ", &MenuController::GO_SubjectJ)
      .Field("GO_TitleE", &MenuController::GO_TitleE)
      .Field("GO_SubjectE", &MenuController::GO_SubjectE)
      .Field("GO_Copyright", &MenuController::GO_Copyright)
      .Field("GO_Setting", &MenuController::GO_Setting)
      .Field("GO_ListPart1", &MenuController::GO_ListPart1)
      .Field("GO_ListPart2", &MenuController::GO_ListPart2)
      .Field("GO_ListPart3", &MenuController::GO_ListPart3)
      .Field("Btn_Part2", &MenuController::Btn_Part2)
      .Field("Btn_Part3", &MenuController::Btn_Part3)
      .Field("Img_Part2", &MenuController::Img_Part2)
      .Field("Img_Part3", &MenuController::Img_Part3)
      .Field("GO_Lock2", &MenuController::GO_Lock2)
      .Field("GO_Lock3", &MenuController::GO_Lock3)
      .Field("Txt_Part1", &MenuController::Txt_Part1)
      .Field("Txt_Part2", &MenuController::Txt_Part2)
      .Field("Txt_Part3", &MenuController::Txt_Part3)
      .Field("sLanguage", &MenuController::sLanguage)
      .Handler("OnClickPart1", &MenuController::OnClickPart1)
      .Handler("OnClickPart2", &MenuController::OnClickPart2)
      .Handler("OnClickPart3", &MenuController::OnClickPart3)
      .Handler("OnClickSettings", &MenuController::OnClickSettings)
      .Handler("OnClickAdsList", &MenuController::OnClickAdsList)
      .Handler("OnClickExit", &MenuController::OnClickExit)
      .Handler("CallbackShowOnSubTitle", &MenuController::CallbackShowOnSubTitle)
      .Handler("CallbackShowCopryright", &MenuController::CallbackShowCopryright);
}

void MenuController::Start() {
  S_Singleton = Singleton::instance;
  if (S_Singleton && !S_Singleton->IsPlayMusic()) S_Singleton->PlayMusic();
  for (eng::Object* panel : {GO_Setting, GO_ListPart1, GO_ListPart2, GO_ListPart3})
    if (panel) panel->SetActive(false);
  Spr_Images = world().resources().LoadSpriteSheet("Img_Main/UIMain");
  int furthest = S_Singleton ? S_Singleton->GetMaxChapter() : 0;
  if (furthest <= 6) {
    if (Btn_Part2) Btn_Part2->SetInteractable(false);
    if (Btn_Part3) Btn_Part3->SetInteractable(false);
  } else if (furthest <= 12) {
    if (GO_Lock2) GO_Lock2->SetActive(false);
    if (Img_Part2) Img_Part2->SetSprite(Spr_Images.At(kUnlockedPart2));
    if (Btn_Part3) Btn_Part3->SetInteractable(false);
  } else {
    if (GO_Lock2) GO_Lock2->SetActive(false);
    if (GO_Lock3) GO_Lock3->SetActive(false);
    if (Img_Part2) Img_Part2->SetSprite(Spr_Images.At(kUnlockedPart2));
    if (Img_Part3) Img_Part3->SetSprite(Spr_Images.At(kUnlockedPart3));
  }
  if (GO_Copyright) GO_Copyright->SetActive(false);
  InitLanguage();
}

void MenuController::InitLanguage() {
  sLanguage = world().device().systemLanguage();
  Lang lang = LangOf(sLanguage);
  eng::Object* title = lang == Lang::Korean ? GO_TitleK : lang == Lang::Japanese ? GO_TitleJ : GO_TitleE;
  for (eng::Object* t : {GO_TitleK, GO_TitleJ, GO_TitleE})
    if (t && t != title) t->SetActive(false);
  for (eng::Object* s : {GO_SubjectK, GO_SubjectJ, GO_SubjectE})
    if (s) s->SetActive(false);
  if (Txt_Part1) Txt_Part1->SetText(std::string(kPart1.In(lang)));
  if (Txt_Part2) Txt_Part2->SetText(std::string(kPart2.In(lang)));
  if (Txt_Part3) Txt_Part3->SetText(std::string(kPart3.In(lang)));
}

void MenuController::Update() {
  if (!S_Singleton) return;
  // An open panel (or one still closing) handles the back key itself.
  if (S_Singleton->GetShowOptionPopup() || S_Singleton->GetShowListPopup1() || S_Singleton->GetShowListPopup2() ||
      S_Singleton->GetShowListPopup3() || S_Singleton->GetShowTutorial())
    return;
  if (world().input().BackPressed()) world().device().RequestQuit();
}

void MenuController::OnDestroy() {
  S_Singleton = nullptr;
  SC_Sounds = nullptr;
  Spr_Images = {};
  GO_TitleK = GO_SubjectK = GO_TitleJ = GO_SubjectJ = GO_TitleE = GO_SubjectE = nullptr;
  GO_Copyright = GO_Setting = GO_ListPart1 = GO_ListPart2 = GO_ListPart3 = nullptr;
  Btn_Part2 = Btn_Part3 = nullptr;
  Img_Part2 = Img_Part3 = nullptr;
  GO_Lock2 = GO_Lock3 = nullptr;
  Txt_Part1 = Txt_Part2 = Txt_Part3 = nullptr;
}

void MenuController::OpenList(eng::Object* list, void (Singleton::*setFlag)(bool)) {
  if (S_Singleton) (S_Singleton->*setFlag)(true);
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (list) list->SetActive(true);
}

void MenuController::OnClickPart1() { OpenList(GO_ListPart1, &Singleton::SetShowListPopup1); }
void MenuController::OnClickPart2() { OpenList(GO_ListPart2, &Singleton::SetShowListPopup2); }
void MenuController::OnClickPart3() { OpenList(GO_ListPart3, &Singleton::SetShowListPopup3); }
// The menu is not paused while its settings are open.
void MenuController::OnClickSettings() { OpenList(GO_Setting, &Singleton::SetShowOptionPopup); }

void MenuController::OnClickAdsList() {
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (!S_Singleton) return;
  float market = S_Singleton->GetMarket();
  const Links& links = GameLinks(world().resources());
  for (int m = 0; m < 3; ++m)
    if (market == static_cast<float>(m)) {
      const std::string& url = links.moreGames[static_cast<std::size_t>(m)];
      if (!url.empty()) world().device().OpenUrl(url);
    }
}

void MenuController::OnClickExit() {
  if (SC_Sounds) SC_Sounds->PlayClick();
  world().device().RequestQuit();
}

void MenuController::CallbackShowOnSubTitle() {
  if (SC_Sounds) SC_Sounds->PlaySkillOpen();
  Lang lang = LangOf(sLanguage);
  eng::Object* subtitle = lang == Lang::Korean ? GO_SubjectK : lang == Lang::Japanese ? GO_SubjectJ : GO_SubjectE;
  if (subtitle) subtitle->SetActive(true);
}

void MenuController::CallbackShowCopryright() {
  if (GO_Copyright) GO_Copyright->SetActive(true);
}

}  // namespace game

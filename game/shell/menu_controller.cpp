/*
 * Runs the main menu around the state in Singleton. Start hides the panels, unlocks Parts by the
 * furthest chapter and applies the language; the click handlers then open panels through OpenList,
 * which raises a flag for each. Update reads those flags to decide whether the back key belongs to
 * a panel or quits the game.
 */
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
// Indexes into the sheet loaded by Start, so they depend on the order of its sprites.
constexpr int kUnlockedPart3 = 8;
}  // namespace

void MenuController::Describe(eng::ClassBuilder<MenuController>& c) {
  VD_FIELD(c, S_Singleton);
  VD_FIELD(c, SC_Sounds);
  VD_FIELD(c, Spr_Images);
  VD_FIELD(c, GO_TitleK);
  VD_FIELD(c, GO_SubjectK);
  VD_FIELD(c, GO_TitleJ);
  VD_FIELD(c, GO_SubjectJ);
  VD_FIELD(c, GO_TitleE);
  VD_FIELD(c, GO_SubjectE);
  VD_FIELD(c, GO_Copyright);
  VD_FIELD(c, GO_Setting);
  VD_FIELD(c, GO_ListPart1);
  VD_FIELD(c, GO_ListPart2);
  VD_FIELD(c, GO_ListPart3);
  VD_FIELD(c, Btn_Part2);
  VD_FIELD(c, Btn_Part3);
  VD_FIELD(c, Img_Part2);
  VD_FIELD(c, Img_Part3);
  VD_FIELD(c, GO_Lock2);
  VD_FIELD(c, GO_Lock3);
  VD_FIELD(c, Txt_Part1);
  VD_FIELD(c, Txt_Part2);
  VD_FIELD(c, Txt_Part3);
  VD_FIELD(c, sLanguage);
  VD_HANDLER(c, OnClickPart1);
  VD_HANDLER(c, OnClickPart2);
  VD_HANDLER(c, OnClickPart3);
  VD_HANDLER(c, OnClickSettings);
  VD_HANDLER(c, OnClickAdsList);
  VD_HANDLER(c, OnClickExit);
  VD_HANDLER(c, CallbackShowOnSubTitle);
  VD_HANDLER(c, CallbackShowCopryright);
}

// The sprite sheet is loaded before the unlock step, which takes the button pictures from it.
// Nothing here switches a Part button back on, so the scene has to deliver both buttons
// interactable.
void MenuController::Start() {
  S_Singleton = Singleton::instance;
  if (S_Singleton && !S_Singleton->IsPlayMusic()) S_Singleton->PlayMusic();
  for (eng::Object* panel : {GO_Setting, GO_ListPart1, GO_ListPart2, GO_ListPart3})
    if (panel) panel->SetActive(false);
  Spr_Images = LoadSpriteSheet("Img_Main/UIMain");
  // Without a Singleton the furthest chapter counts as 0, which leaves Parts 2 and 3 locked.
  int furthest = S_Singleton ? S_Singleton->GetMaxChapter() : 0;
  // Part 2 opens above chapter 6 and Part 3 above chapter 12. A furthest chapter of 7 removes the
  // first lock and disables only Part 3; 13 removes both locks.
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
  // Stays hidden until CallbackShowCopryright shows it.
  if (GO_Copyright) GO_Copyright->SetActive(false);
  InitLanguage();
}

// Stores the language for CallbackShowOnSubTitle, which runs later and must pick the same one as
// the title.
void MenuController::InitLanguage() {
  sLanguage = world().device().systemLanguage();
  Lang lang = LangOf(sLanguage);
  // The two titles of the other languages are hidden, but the chosen one is not activated, so it
  // has to be active in the scene already.
  eng::Object* title = lang == Lang::Korean ? GO_TitleK : lang == Lang::Japanese ? GO_TitleJ : GO_TitleE;
  for (eng::Object* t : {GO_TitleK, GO_TitleJ, GO_TitleE})
    if (t && t != title) t->SetActive(false);
  // All three subtitles start hidden, the matching one too, since it appears later through its own
  // callback.
  for (eng::Object* s : {GO_SubjectK, GO_SubjectJ, GO_SubjectE})
    if (s) s->SetActive(false);
  if (Txt_Part1) Txt_Part1->SetText(std::string(kPart1.In(lang)));
  if (Txt_Part2) Txt_Part2->SetText(std::string(kPart2.In(lang)));
  if (Txt_Part3) Txt_Part3->SetText(std::string(kPart3.In(lang)));
}

void MenuController::Update() {
  // The flags live in Singleton, so without it the back key does nothing here; the exit button
  // still works.
  if (!S_Singleton) return;
  // An open panel (or one still closing) handles the back key itself.
  if (S_Singleton->GetShowOptionPopup() || S_Singleton->GetShowListPopup1() || S_Singleton->GetShowListPopup2() ||
      S_Singleton->GetShowListPopup3() || S_Singleton->GetShowTutorial())
    return;
  if (world().input().BackPressed()) world().device().RequestQuit();
}

// Shared by the three chapter lists and the settings. The setter is passed as a member pointer, so
// each caller names its own flag. The flag goes up before the panel is activated, so Update
// already leaves the back key to the panel.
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

// Opens the link that belongs to the current market, after the click sound.
void MenuController::OnClickAdsList() {
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (!S_Singleton) return;
  float market = S_Singleton->GetMarket();
  const Links& links = GameLinks(world().resources());
  // The market is a float, so it is compared with 0, 1 and 2 instead of being used as an index: 1
  // opens moreGames[1], while 3 matches nothing and opens no link.
  for (int m = 0; m < 3; ++m)
    if (market == static_cast<float>(m)) {
      const std::string& url = links.moreGames[static_cast<std::size_t>(m)];
      // A market with an empty link is skipped without a request to the device.
      if (!url.empty()) world().device().OpenUrl(url);
    }
}

void MenuController::OnClickExit() {
  if (SC_Sounds) SC_Sounds->PlayClick();
  world().device().RequestQuit();
}

// Uses the language stored by InitLanguage, and the same fallback to English as the title.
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

/*
 * Drives the paged tutorial from a constant table: Start settles the language and draws the first
 * page, then the next and previous handlers move iPage by one and hand it to ShowPage, which
 * applies that page's row to the picture, the skill block and the three text blocks. A row may
 * leave visibility alone, so the result can depend on the page drawn before. InitLanguage has to
 * run before a page is drawn, because ShowPage picks its texts by sLanguage. CallbackShowOff,
 * handed to Popup at construction, restores game time and hides the window.
 */
#include "menus/tutorial_controller.h"

#include "menus/panel.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/language.h"
#include "state/singleton.h"

namespace game {

namespace {

// Texts are written in the order Korean, Japanese, English; In(lang) picks one.
constexpr Texts kPrev{"이전", "前へ", "Prev"};
constexpr Texts kClose{"닫기", "閉じる", "Close"};
constexpr Texts kNext{"다음", "次へ", "Next"};

// How a page treats a text block: leaves its visibility, shows it or hides it; and the block's y.
enum class Vis { Keep, Show, Hide };
// One text block on one page. Visibility and placement are separate: a block can be moved and
// given new text while its visibility stays as the previous page left it.
struct Block {
  Vis vis;
  float y;  // kNoY: the page does not place it
  Texts text;
};
// Marks a block without a place. ShowPage compares it with ==, which is exact here because the
// rows store this very constant; it lies far outside the y values the pages use (-395 to 455).
constexpr float kNoY = -1e9f;

// One row of the page table. The picture is named outright, not derived from the page number:
// pages 4 and 5 share Img_Tutorial/4, page 7 uses Img_Tutorial/7 and page 8 uses Img_Tutorial/6.
// Only the last row fills skillText.
struct PageSetup {
  const char* picture;
  Vis skill;
  Block blocks[3];
  Texts skillText;
};

// The eight pages: their picture, the skill block, and blocks 1 to 3 with their place and text.
const PageSetup kPages[8] = {
    {"Img_Tutorial/1",
     Vis::Hide,
     {{Vis::Keep,
       340,
       {"체력 게이지 : 0 이 되면 게임 오버입니다.", "体力ゲージ : 0になるとゲームオーバーです。",
        "Health Gauge : When it turns zero, it is game over."}},
      {Vis::Keep,
       215,
       {"분노 게이지 : 가득차면 필살기를 쓸 수 있습니다.", "怒りゲージ : いっぱいになると必殺技を使うことができます。",
        "Rage Gauge : When it is full, you can use the special skill."}},
      {Vis::Show,
       10,
       {"본 게임은 턴 기반 액션 게임입니다.\n하단에 있는 칼 아이콘이 하이라이트 되면 주인공이 공격할 수 있고 방패 "
        "모양이 "
        "하이라이트 되면 적이 공격합니다.",
        "本ゲームはターン制アクションゲームです。\n下段にある刀のアイコンが光ると主人公が攻撃でき、盾が光ると敵が攻撃し"
        "ます。",
        "This game is a turn-based action game.\nWhen a Knife-shaped icon highlights, the main character can attack "
        "and if "
        "shield-shaped icon highlights, the enemy can attack. "}}},
     {}},
    {"Img_Tutorial/2",
     Vis::Keep,
     {{Vis::Show,
       -70,
       {"오른손 펀치 : 오른쪽 버튼을 터치하세요.", "右パンチ : 右ボタンをタッチしてください。",
        "Right Punch : Touch the right button."}},
      {Vis::Show,
       -200,
       {"왼손 펀치 : 왼쪽 버튼을 터치하세요.", "左パンチ : 左ボタンをタッチしてください。",
        "Left Punch : Touch the left button."}},
      {Vis::Hide, kNoY, {}}},
     {}},
    {"Img_Tutorial/3",
     Vis::Keep,
     {{Vis::Hide, kNoY, {}},
      {Vis::Hide, kNoY, {}},
      {Vis::Show,
       -360,
       {"콤보 : 오른쪽, 왼쪽 번갈아 가며 공격 시 콤보가 발동됩니다.\n콤보가 더해질수록 공격력은 강해지니 꼭 콤보 "
        "공격을 "
        "익히세요.",
        "コンボ : "
        "左右交互に攻撃するとコンボが発動します。\nコンボが加わるほど攻撃力が強くなるため、ぜひコンボ攻撃を仕掛けてく"
        "ださい。",
        "Combo : When you attack, the combo will be put in action by alternating with the right side and left "
        "side.\nThe more you get combos, the stronger your striking power."}}},
     {}},
    {"Img_Tutorial/4",
     Vis::Keep,
     {{Vis::Show,
       440,
       {"오른쪽 방어 : 적이 오른쪽 공격 준비 자세를 취하면 오른쪽 버튼을 터치하세요.",
        "右防御 : 敵が右攻撃の準備体勢をとった時は右ボタンをタッチしてください。",
        "Right Defense : If your enemy takes the posture of attack on the right, Touch the right button."}},
      {Vis::Show,
       310,
       {"왼쪽 방어 : 적이 왼쪽 공격 준비 자세를 취하면 왼쪽 버튼을 터치하세요.",
        "左防御 : 敵が左攻撃の準備体勢をとった時は左ボタンをタッチしてください。",
        "Left Defense : If your enemy takes the posture of attack on the left, Touch the left button."}},
      {Vis::Hide, kNoY, {}}},
     {}},
    {"Img_Tutorial/4",
     Vis::Keep,
     {{Vis::Hide, kNoY, {}},
      {Vis::Hide, kNoY, {}},
      {Vis::Show,
       380,
       {"일부 적은 오른쪽, 왼쪽의 공격 준비 자세가 동일합니다.\n이런 경우에는 적 무기의 색깔로 구분해야 "
        "합니다.\n붉은색은 "
        "오른쪽, 푸른 색은 왼쪽 방어를 하세요.",
        "一部の敵は左右の攻撃準備体勢が同じなので、この場合は敵の武器の色で見分けます。\n赤色の時は右防御、青色の時は左"
        "防御し"
        "てください。",
        "Some of the enemies’ right and left side of attack posture are same.\nIn this case, it must be separated by "
        "the "
        "color of enemies' weapons.\nDefense left side when it's blue, otherwise when it's red, defense right side."}}},
     {}},
    {"Img_Tutorial/5",
     Vis::Keep,
     {{Vis::Show, 455, {"반격 아이콘", "反撃アイコン", "CounterAttack Icon"}},
      {Vis::Show,
       345,
       {"방어 중 반격 아이콘이 보였을 때 반격 버튼을 터치하세요.",
        "防御中に反撃アイコンが現れた時は反撃ボタンをタッチしてください。",
        "If you see a counterattack icon while defending, Touch the counterattack button."}},
      {Vis::Show,
       230,
       {"반격 버튼은 타이밍에 맞춰서 한번만 눌러야 합니다. 연타 입력은 허용되지 않습니다.",
        "反撃ボタンはタイミングに合わせて一度だけ押してください。連打入力はできません。",
        "You need to press the counter button only once. Continuous input is not allowed."}}},
     {}},
    {"Img_Tutorial/7",
     Vis::Hide,
     {{Vis::Hide, kNoY, {}},
      {Vis::Hide, kNoY, {}},
      {Vis::Show,
       325,
       {"적 역시 반격 가능하며 이를 막은 후 다시 반격할 수 있습니다.\n이 때 반격 콤보가 발동됩니다.",
        "敵が反撃してくることもあるため、その場合は敵の反撃を防いだ後に再び反撃することができます。\nこの時、反撃コンボ"
        "が発動"
        "します。",
        "Enemies can fight back as well and after defense this, you can counterattack again.\nAt this moment, "
        "counterattack combo will be triggered."}}},
     {}},
    {"Img_Tutorial/6",
     Vis::Show,
     {{Vis::Show,
       -195,
       {"펀치 아이콘 : 반격 버튼을 터치하세요.", "パンチアイコン : 反撃ボタンをタッチしてください。",
        "Punch icon : Touch the counterattack button."}},
      {Vis::Show,
       -295,
       {"왼쪽 아이콘 : 왼쪽 버튼을 터치하세요.", "左側アイコン : 左ボタンをタッチしてください。",
        "Left Icon : Touch the left button."}},
      {Vis::Keep,
       -395,
       {"오른쪽 아이콘 : 오른쪽 버튼을 터치하세요.", "右側アイコン : 右ボタンをタッチしてください。",
        "Right Icon : Touch the right button."}}},
     {"필살기는 주어진 시간 내 모든 아이콘을 정확히 입력하세요.",
      "必殺技を使う時は与えられた時間内にすべてのアイコンを正確に入力してください。",
      "Special Skill is sure to enter all the icons within any given time frame."}},
};

// Keep returns before touching the object, so the state set by an earlier page or by the scene
// survives. Page 8 keeps block 3, for example, which page 7 has just shown.
void Apply(eng::Object* o, Vis v) {
  if (!o || v == Vis::Keep) return;
  o->SetActive(v == Vis::Show);
}

}  // namespace

// The battle is paused behind the tutorial: it closes in real time.
TutorialController::TutorialController() : Popup(&Singleton::bShowTutorial, true, [this] { CallbackShowOff(); }) {}

// Lists the fields and handlers given to the class builder, after DescribePopup has done the same
// for the base. OnClickClose is inherited, so it is listed here but has no body below.
void TutorialController::Describe(eng::ClassBuilder<TutorialController>& c) {
  DescribePopup(c);
  VD_FIELD(c, Img_Background);
  VD_FIELD(c, GO_Text1);
  VD_FIELD(c, GO_Text2);
  VD_FIELD(c, GO_Text3);
  VD_FIELD(c, GO_Skill);
  VD_FIELD(c, Txt_Prev);
  VD_FIELD(c, Txt_Close);
  VD_FIELD(c, Txt_Next);
  VD_FIELD(c, Txt_Tutorial1);
  VD_FIELD(c, Txt_Tutorial2);
  VD_FIELD(c, Txt_Tutorial3);
  VD_FIELD(c, Txt_Skill);
  VD_FIELD(c, V_Position1);
  VD_FIELD(c, V_Position2);
  VD_FIELD(c, V_Position3);
  VD_FIELD(c, iPage);
  VD_FIELD(c, sLanguage);
  VD_HANDLER(c, OnClickPrev);
  VD_HANDLER(c, OnClickNext);
  VD_HANDLER(c, OnClickClose);
  VD_HANDLER(c, CallbackShowOff);
  VD_HANDLER(c, Page1);
  VD_HANDLER(c, Page2);
  VD_HANDLER(c, Page3);
  VD_HANDLER(c, Page4);
  VD_HANDLER(c, Page5);
  VD_HANDLER(c, Page6);
  VD_HANDLER(c, Page7);
  VD_HANDLER(c, Page8);
}

// Sets the starting positions, whose x and z stay fixed while ShowPage rewrites y. InitLanguage
// comes before Page1 because the first page already needs sLanguage. Page 1 keeps blocks 1 and 2
// as they are, so on this first draw their visibility is the scene's.
void TutorialController::Start() {
  S_Singleton = Singleton::instance;
  V_Position1 = {-300, 340, 0};
  V_Position2 = {-300, 215, 0};
  V_Position3 = {-300, 10, 0};
  InitLanguage();
  Page1();
}

// Reads the device language once and stores it; later pages reuse the stored value, so the buttons
// and the pages stay in the same language.
void TutorialController::InitLanguage() {
  sLanguage = world().device().systemLanguage();
  Lang lang = LangOf(sLanguage);
  if (Txt_Prev) Txt_Prev->SetText(std::string(kPrev.In(lang)));
  if (Txt_Close) Txt_Close->SetText(std::string(kClose.In(lang)));
  if (Txt_Next) Txt_Next->SetText(std::string(kNext.In(lang)));
}

// Draws a page from its row and leaves iPage alone; callers that turn pages update iPage first.
// Going from page 1 to page 2 shows block 1 at y -70 and block 2 at y -200, and hides block 3,
// whose old place and text remain until a later page sets them.
void TutorialController::ShowPage(int page) {
  // The page must be 1 to 8, as nothing checks it here: page 1 reads row 0 and page 8 reads row 7.
  const PageSetup& p = kPages[page - 1];
  Lang lang = LangOf(sLanguage);
  if (Img_Background) Img_Background->SetSprite(LoadSprite(p.picture));
  // Page 8 shows the skill block, and pages 1 and 7 hide it. Stepping back from 8 therefore clears
  // it on 7, and pages 2 to 6 can keep it as it is.
  Apply(GO_Skill, p.skill);
  // The three arrays run in step with the row's blocks, so index i means the same block in each of
  // them.
  eng::Object* blocks[3] = {GO_Text1, GO_Text2, GO_Text3};
  eng::Vec3* positions[3] = {&V_Position1, &V_Position2, &V_Position3};
  eng::Text* labels[3] = {Txt_Tutorial1, Txt_Tutorial2, Txt_Tutorial3};
  for (int i = 0; i < 3; ++i) {
    const Block& b = p.blocks[i];
    Apply(blocks[i], b.vis);
    // An unplaced block has no text either, so both its position and its label are left untouched.
    if (b.y == kNoY) continue;
    // The stored position follows the block even when the object itself is not set.
    positions[i]->y = b.y;
    if (blocks[i]) blocks[i]->SetLocalPosition({-300, b.y, 0});
    if (labels[i]) labels[i]->SetText(std::string(b.text.In(lang)));
  }
  // The other rows have an empty skillText, so the label is written only on the last page.
  if (page == 8 && Txt_Skill) Txt_Skill->SetText(std::string(p.skillText.In(lang)));
}

// Page1 to Page8 draw a fixed page without changing iPage, so the next and previous buttons still
// count from the page iPage holds.
void TutorialController::Page1() { ShowPage(1); }
void TutorialController::Page2() { ShowPage(2); }
void TutorialController::Page3() { ShowPage(3); }
void TutorialController::Page4() { ShowPage(4); }
void TutorialController::Page5() { ShowPage(5); }
void TutorialController::Page6() { ShowPage(6); }
void TutorialController::Page7() { ShowPage(7); }
void TutorialController::Page8() { ShowPage(8); }

void TutorialController::OnClickNext() {
  if (SC_Sounds) SC_Sounds->PlayClick();
  // The last page is the end, with no wrap to the first: from 7 a press draws 8, and a further
  // press only clicks.
  if (iPage == 8) return;
  ++iPage;
  ShowPage(iPage);
}

void TutorialController::OnClickPrev() {
  if (SC_Sounds) SC_Sounds->PlayClick();
  // Keeps iPage at 1 or more, which the row lookup in ShowPage relies on.
  if (iPage == 1) return;
  --iPage;
  ShowPage(iPage);
}

// Time scale 1 lets the battle run again; without it the game would stay paused after the window
// is gone.
void TutorialController::CallbackShowOff() {
  world().SetTimeScale(1);
  HideWindow();
}

}  // namespace game

/*
 * Drives the three chapter popups from constant tables; each Part's constructor hands its table,
 * chapter range and popup flag to ChapterList. Start passes the labels to FirstShowing, which
 * reveals the buttons up to the furthest chapter and preselects that one. A tap moves the
 * selection, and the index left in iBeforeSelected is what OnClickStart turns into a scene name
 * and stage code. Starting and plain closing share one closing animation; CallbackShowOff tells
 * them apart by bStartGame when it ends.
 */
#include "menus/chapter_list.h"

#include <algorithm>

#include "menus/panel.h"
#include "platform/device.h"
#include "platform/input.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

namespace {

constexpr Texts kEasy{"쉬움", "イージー", "Easy"};
constexpr Texts kNormal{"보통", "ノーマル", "Normal"};
constexpr Texts kHard{"어려움", "ハード", "Hard"};
constexpr Texts kStart{"시작", "開始", "Start"};
constexpr Texts kBack{"뒤로", "戻る", "Back"};

// Row order is button order: the index a click handler passes addresses this table, GO_Selected
// and, in FirstShowing, GO_Button and the labels. Moving a row means moving its counterparts in
// all of them.
constexpr ChapterRow kPart1Chapters[] = {
    {0, "00.Prologue", {"프롤로그", "プロローグ", "Prologue"}},
    {11, "01.Ch1", {"1 장. 음모", "第 1 章。陰謀", "Ch 1. The Conspiracy"}},
    {21, "02.Ch2", {"2 장. 침묵의 암살자", "第 2 章。沈黙の暗殺者", "Ch 2. The Silent Assassin"}},
    {31, "03.Ch3", {"3 장. 트랩 메이커", "第 3 章。トラップメーカー", "Ch 3. The Trap Maker"}},
    {41, "04.Ch4", {"4 장. 변장의 천재", "第 4 章。変装の天才", "Ch 4. The Master of Disguise"}},
    {51, "05.Ch5", {"5 장. 지단 평원의 결투", "第 5 章。ジダン平原の決闘", "Ch 5. The Duel in the Zidan Plain"}},
    {61, "06.Ch6", {"6 장. 모둠회 1", "第 6 章。刺身盛り合わせ 1", "Ch 6. The Assorted Raw Fish 1"}},
};
constexpr ChapterRow kPart2Chapters[] = {
    {71, "07.Ch7", {"7 장. 참치의 결의", "第 7 章。マグロの決意", "Ch 7. Tuna's Determination"}},
    {81, "08.Ch8", {"8 장. 피의 샬롯", "第 8 章。血のシャーロット", "Ch 8. Charlotte of The Blood"}},
    {91, "09.Ch9", {"9 장. 철가면 마야", "第 9 章。鉄仮面マヤ", "Ch 9. Maya The Iron Mask"}},
    {100, "10.Ch10", {"10 장. 누명", "第 10 章。濡れ衣", "Ch 10. The False Accusation"}},
    {111, "11.Ch11", {"11 장. 발도라", "第 11 章。ヴァルドラ", "Ch 11. The Valdorra"}},
    {120, "12.Ch12", {"12 장. 모둠회 2", "第 12 章。刺身盛り合わせ 2", "Ch 12. The Assorted Raw Fish 2"}},
};
constexpr ChapterRow kPart3Chapters[] = {
    {131, "13.Ch13", {"13 장. 웃는 여자들", "第 13 章。笑う女たち", "Ch 13. The Laughing Women"}},
    {141, "14.Ch14", {"14 장. 잔혹한 사랑", "第 14 章。残酷な愛", "Ch 14. The Cruel Love"}},
    {150, "15.Ch15", {"15 장. 진실", "第 15 章。真実", "Ch 15. The Truth"}},
    {160, "16.Ch16", {"16 장. 암투", "第 16 章。暗闘", "Ch 16. The Veiled Enmity"}},
    {170, "17.Epilogue", {"에필로그", "エピローグ", "Epilogue"}},
};

}  // namespace

// The builder is typed by the concrete class, so each Part registers the inherited members as its
// own: this first, then its labels, then DescribeTail.
template <class C>
void ChapterList::DescribeCommon(eng::ClassBuilder<C>& c) {
  DescribePopup(c);
  VD_FIELD(c, GO_Check1);
  VD_FIELD(c, GO_Check2);
  VD_FIELD(c, GO_Check3);
  VD_FIELD(c, Txt_Easy);
  VD_FIELD(c, Txt_Normal);
  VD_FIELD(c, Txt_Hard);
  VD_FIELD(c, GO_Button);
  VD_FIELD(c, GO_Selected);
  VD_FIELD(c, iMode);
  VD_FIELD(c, iMaxChapter);
  VD_FIELD(c, iBeforeSelected);
  VD_FIELD(c, sChapter);
  VD_FIELD(c, bStartGame);
  VD_FIELD(c, bReady);
}

// SelectChapter is not registered, as it needs an index; each Part's handlers wrap it with a fixed
// one.
template <class C>
void ChapterList::DescribeTail(eng::ClassBuilder<C>& c) {
  VD_FIELD(c, Txt_Start);
  VD_FIELD(c, Txt_Back);
  VD_HANDLER(c, OnClickEasy);
  VD_HANDLER(c, OnClickNormal);
  VD_HANDLER(c, OnClickHard);
  VD_HANDLER(c, OnClickStart);
  VD_HANDLER(c, OnClickClose);
  VD_HANDLER(c, CallbackShowOff);
  VD_HANDLER(c, LoadMaxChapter);
  VD_SEQUENCE(c, StartChapter);
}

void ChapterList::Awake() { S_Singleton = Singleton::instance; }

// The mode is read again at each enabling because all three lists write it to the same game state:
// a choice made in one Part's list shows in the next one opened.
void ChapterList::OnEnable() {
  Popup::OnEnable();
  iMode = S_Singleton ? S_Singleton->GetMode() : 0;
  ShowModeCheck(iMode);
}

// All marks go off before one goes on, so at most one is lit; a mode outside 0 to 2 leaves none.
void ChapterList::ShowModeCheck(int mode) {
  eng::Object* checks[] = {GO_Check1, GO_Check2, GO_Check3};
  for (eng::Object* c : checks)
    if (c) c->SetActive(false);
  if (mode >= 0 && mode <= 2 && checks[mode]) checks[mode]->SetActive(true);
}

// In Part 2 chapter 9 gives 9 % 7 = 2, the row of Ch 9, and the last one, 12 % 7 = 5, is the sixth
// row. The remainder equals a subtraction only below twice the first chapter, which the clamps to
// 12 and 17 ensure.
int ChapterList::FurthestIndex() const {
  // Part 1 starts at the Prologue (chapter 0); the later Parts' lists begin at chapter 7 and 13, so
  // the remainder gives the clamped furthest chapter's place in them.
  return setup_.firstChapter == 0 ? iMaxChapter : iMaxChapter % setup_.firstChapter;
}

// Buttons are only switched on here, so those of chapters not yet reached have to be inactive in
// the scene already.
void ChapterList::FirstShowing(std::span<eng::Text* const> chapterLabels) {
  ShowModeCheck(S_Singleton ? S_Singleton->GetMode() : 0);
  // The clamp must come before FurthestIndex. With chapter 14 reached, Part 2 gets min(14, 12) =
  // 12 and index 5, so all six buttons show; unclamped, 14 % 7 = 0 would show only the first.
  iMaxChapter = std::min(S_Singleton ? S_Singleton->GetMaxChapter() : 0, setup_.lastChapter);
  int shown = FurthestIndex();
  // The bound is inclusive: index 0 means one button, so a new player still gets the Prologue.
  for (int i = 0; i <= shown && i < static_cast<int>(GO_Button.size()); ++i)
    if (GO_Button[static_cast<std::size_t>(i)]) GO_Button[static_cast<std::size_t>(i)]->SetActive(true);

  Lang lang = LangOf(world().device().systemLanguage());
  if (Txt_Easy) Txt_Easy->SetText(std::string(kEasy.In(lang)));
  if (Txt_Normal) Txt_Normal->SetText(std::string(kNormal.In(lang)));
  if (Txt_Hard) Txt_Hard->SetText(std::string(kHard.In(lang)));
  if (Txt_Start) Txt_Start->SetText(std::string(kStart.In(lang)));
  if (Txt_Back) Txt_Back->SetText(std::string(kBack.In(lang)));
  for (std::size_t i = 0; i < chapterLabels.size() && i < setup_.chapters.size(); ++i)
    if (chapterLabels[i]) chapterLabels[i]->SetText(std::string(setup_.chapters[i].label.In(lang)));

  // Comes last because it selects by the iMaxChapter computed above.
  LoadMaxChapter();
}

// bReady is set only once a selection has been made, so a later call cannot replace the player's
// own choice, while a call that returned early may be repeated.
void ChapterList::LoadMaxChapter() {
  if (bReady) return;
  // A furthest chapter outside this Part's range selects nothing and leaves the stage code alone.
  if (iMaxChapter < setup_.firstChapter || iMaxChapter > setup_.lastChapter) return;
  int index = FurthestIndex();
  if (index < 0 || index >= static_cast<int>(setup_.chapters.size())) return;
  iBeforeSelected = index;
  if (index < static_cast<int>(GO_Selected.size()) && GO_Selected[static_cast<std::size_t>(index)])
    GO_Selected[static_cast<std::size_t>(index)]->SetActive(true);
  bReady = true;
  // The stage code is written with the preselection already; OnClickStart writes it again for the
  // chapter finally chosen.
  if (S_Singleton) S_Singleton->SetStage(setup_.chapters[static_cast<std::size_t>(index)].stage);
}

// The mode goes into the game state at once, so it stays even if the list is closed without
// starting.
void ChapterList::ChooseMode(int mode) {
  if (SC_Sounds) SC_Sounds->PlayClick();
  iMode = mode;
  if (S_Singleton) S_Singleton->SetMode(mode);
  ShowModeCheck(mode);
}

// The old mark is cleared before the new one is set: tapping the selected chapter again ends with
// it lit, where the reverse order would leave it dark. The stage code is not touched until the
// start.
void ChapterList::SelectChapter(int index) {
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (iBeforeSelected >= 0 && iBeforeSelected < static_cast<int>(GO_Selected.size()) &&
      GO_Selected[static_cast<std::size_t>(iBeforeSelected)])
    GO_Selected[static_cast<std::size_t>(iBeforeSelected)]->SetActive(false);
  iBeforeSelected = index;
  if (index >= 0 && index < static_cast<int>(GO_Selected.size()) && GO_Selected[static_cast<std::size_t>(index)])
    GO_Selected[static_cast<std::size_t>(index)]->SetActive(true);
}

// Only prepares the start: the scene name is kept in sChapter and the load begins when the closing
// animation reaches CallbackShowOff. The check on closing() keeps a second tap from restarting any
// of this.
void ChapterList::OnClickStart() {
  if (closing()) return;
  if (SC_Sounds) SC_Sounds->PlayPlay();
  if (S_Singleton) S_Singleton->StopMusic();
  if (iBeforeSelected >= 0 && iBeforeSelected < static_cast<int>(setup_.chapters.size())) {
    const ChapterRow& row = setup_.chapters[static_cast<std::size_t>(iBeforeSelected)];
    sChapter = std::string(row.scene);
    if (S_Singleton) S_Singleton->SetStage(row.stage);
  }
  // Has to be set before Close, since the closing handler reads it to choose between loading and
  // hiding.
  bStartGame = true;
  Close();
}

void ChapterList::CallbackShowOff() {
  if (bStartGame)
    StartSequence(&ChapterList::StartChapter);
  else
    HideWindow();
}

eng::Sequence ChapterList::StartChapter() {
  // The window has shrunk away and its flag is cleared as at any closing, but the window and the
  // dimmed backdrop stay until the chapter replaces the menu: in the browser its pictures may still be
  // on their way, and meanwhile the menu must take no tap (another list, a second start changing the
  // stage code under the load). On a desktop the wait is a frame or a few.
  if (S_Singleton) S_Singleton->*setup_.popupFlag = false;
  // closing_ is still set during the load, which is what makes OnClickStart and the back key
  // ignore input; only HideWindow or a new OnEnable clears it.
  auto load = world().LoadSceneAsync(sChapter);
  // The lambda holds its own copy of the load handle and is asked until isDone turns true.
  eng::Until started{[load] { return load->isDone; }};
  co_await started;
  // Still here: the chapter could not be built, and the menu is given back.
  bStartGame = false;
  // Clears closing_ so that the list can be used again. bStartGame is reset before it; otherwise
  // the next plain closing would start the chapter once more.
  HideWindow();
}

// --- the three Parts -----------------------------------------------------------------------------------

Part1Controller::Part1Controller() : ChapterList({kPart1Chapters, 6, 0, &Singleton::bShowListPopup1}) {}
// The numbers are the last chapter, then the first. They must agree with the table: 12 - 7 + 1 = 6
// rows.
Part2Controller::Part2Controller() : ChapterList({kPart2Chapters, 12, 7, &Singleton::bShowListPopup2}) {}
// The Epilogue counts as chapter 17, so 17 - 13 + 1 = 5 rows and 17 % 13 = 4 is its index.
Part3Controller::Part3Controller() : ChapterList({kPart3Chapters, 17, 13, &Singleton::bShowListPopup3}) {}

void Part1Controller::Describe(eng::ClassBuilder<Part1Controller>& c) {
  DescribeCommon(c);
  VD_FIELD(c, Txt_Prologue);
  VD_FIELD(c, Txt_Ch1);
  VD_FIELD(c, Txt_Ch2);
  VD_FIELD(c, Txt_Ch3);
  VD_FIELD(c, Txt_Ch4);
  VD_FIELD(c, Txt_Ch5);
  VD_FIELD(c, Txt_Ch6);
  DescribeTail(c);
  VD_HANDLER(c, OnClickPrologue);
  VD_HANDLER(c, OnClickCh1);
  VD_HANDLER(c, OnClickCh2);
  VD_HANDLER(c, OnClickCh3);
  VD_HANDLER(c, OnClickCh4);
  VD_HANDLER(c, OnClickCh5);
  VD_HANDLER(c, OnClickCh6);
}

// FirstShowing pairs labels with table rows by position, so this order must follow kPart1Chapters.
void Part1Controller::Start() {
  eng::Text* labels[] = {Txt_Prologue, Txt_Ch1, Txt_Ch2, Txt_Ch3, Txt_Ch4, Txt_Ch5, Txt_Ch6};
  FirstShowing(labels);
}

void Part2Controller::Describe(eng::ClassBuilder<Part2Controller>& c) {
  DescribeCommon(c);
  VD_FIELD(c, Txt_Ch7);
  VD_FIELD(c, Txt_Ch8);
  VD_FIELD(c, Txt_Ch9);
  VD_FIELD(c, Txt_Ch10);
  VD_FIELD(c, Txt_Ch11);
  VD_FIELD(c, Txt_Ch12);
  DescribeTail(c);
  VD_HANDLER(c, OnClickCh7);
  VD_HANDLER(c, OnClickCh8);
  VD_HANDLER(c, OnClickCh9);
  VD_HANDLER(c, OnClickCh10);
  VD_HANDLER(c, OnClickCh11);
  VD_HANDLER(c, OnClickCh12);
}

void Part2Controller::Start() {
  eng::Text* labels[] = {Txt_Ch7, Txt_Ch8, Txt_Ch9, Txt_Ch10, Txt_Ch11, Txt_Ch12};
  FirstShowing(labels);
}

void Part3Controller::Describe(eng::ClassBuilder<Part3Controller>& c) {
  DescribeCommon(c);
  VD_FIELD(c, Txt_Ch13);
  VD_FIELD(c, Txt_Ch14);
  VD_FIELD(c, Txt_Ch15);
  VD_FIELD(c, Txt_Ch16);
  VD_FIELD(c, Txt_Epilogue);
  DescribeTail(c);
  VD_HANDLER(c, OnClickCh13);
  VD_HANDLER(c, OnClickCh14);
  VD_HANDLER(c, OnClickCh15);
  VD_HANDLER(c, OnClickCh16);
  VD_HANDLER(c, OnClickEpilogue);
}

// The Epilogue label is fifth, matching row 4 and the index OnClickEpilogue passes.
void Part3Controller::Start() {
  eng::Text* labels[] = {Txt_Ch13, Txt_Ch14, Txt_Ch15, Txt_Ch16, Txt_Epilogue};
  FirstShowing(labels);
}

}  // namespace game

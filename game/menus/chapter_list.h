// The three chapter lists of the main menu, one per Part of the story. Each is a popup window where
// the player picks a mode and one of the chapters reached so far and starts it; starting writes the
// chapter's first stage code into the game state and, once the window has closed, loads its story
// scene in the background, which in the browser waits for the chapter's pictures still downloading.
// The lists behave alike, so they share ChapterList; each Part's class adds its own chapter labels
// and handlers under the names the scenes use.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "menus/panel.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "state/language.h"
#include "ui/widgets.h"

namespace game {

class Singleton;
class SoundsController;

struct ChapterRow {
  int stage;               // the chapter's first stage code
  std::string_view scene;  // its story scene
  Texts label;             // the button's label
};

// How one Part's list differs from the others.
struct ChapterListSetup {
  std::span<const ChapterRow> chapters;
  int lastChapter;   // the furthest chapter is clamped to this
  int firstChapter;  // the chapter of button 0 (the furthest chapter's index is its remainder by this, for Parts 2 and
                     // 3)
  bool Singleton::*popupFlag;
};

class ChapterList : public Popup {
 public:
  eng::Object* GO_Check1 = nullptr;
  eng::Object* GO_Check2 = nullptr;
  eng::Object* GO_Check3 = nullptr;
  eng::Text* Txt_Easy = nullptr;
  eng::Text* Txt_Normal = nullptr;
  eng::Text* Txt_Hard = nullptr;
  std::vector<eng::Object*> GO_Button;
  std::vector<eng::Object*> GO_Selected;
  int iMode = 0;
  int iMaxChapter = 0;
  int iBeforeSelected = 0;
  std::string sChapter;
  bool bStartGame = false;
  bool bReady = false;
  eng::Text* Txt_Start = nullptr;
  eng::Text* Txt_Back = nullptr;

  void Awake() override;
  void OnEnable() override;

  void OnClickEasy() { ChooseMode(0); }
  void OnClickNormal() { ChooseMode(1); }
  void OnClickHard() { ChooseMode(2); }
  void OnClickStart();
  void CallbackShowOff();
  void LoadMaxChapter();
  eng::Sequence StartChapter();

 protected:
  // The menu is never paused, so the lists close in game time.
  explicit ChapterList(ChapterListSetup setup)
      : Popup(setup.popupFlag, false, [this] { CallbackShowOff(); }), setup_(setup) {}
  // The first showing: the check mark, the chapters reached, the labels, the first selection.
  void FirstShowing(std::span<eng::Text* const> chapterLabels);
  void SelectChapter(int index);
  template <class C>
  static void DescribeCommon(eng::ClassBuilder<C>& c);
  template <class C>
  static void DescribeTail(eng::ClassBuilder<C>& c);

 private:
  void ShowModeCheck(int mode);
  void ChooseMode(int mode);
  int FurthestIndex() const;
  ChapterListSetup setup_;
};

class Part1Controller : public ChapterList {
 public:
  Part1Controller();
  static void Describe(eng::ClassBuilder<Part1Controller>& c);
  eng::Text* Txt_Prologue = nullptr;
  eng::Text* Txt_Ch1 = nullptr;
  eng::Text* Txt_Ch2 = nullptr;
  eng::Text* Txt_Ch3 = nullptr;
  eng::Text* Txt_Ch4 = nullptr;
  eng::Text* Txt_Ch5 = nullptr;
  eng::Text* Txt_Ch6 = nullptr;
  void Start() override;
  void OnClickPrologue() { SelectChapter(0); }
  void OnClickCh1() { SelectChapter(1); }
  void OnClickCh2() { SelectChapter(2); }
  void OnClickCh3() { SelectChapter(3); }
  void OnClickCh4() { SelectChapter(4); }
  void OnClickCh5() { SelectChapter(5); }
  void OnClickCh6() { SelectChapter(6); }
};

class Part2Controller : public ChapterList {
 public:
  Part2Controller();
  static void Describe(eng::ClassBuilder<Part2Controller>& c);
  eng::Text* Txt_Ch7 = nullptr;
  eng::Text* Txt_Ch8 = nullptr;
  eng::Text* Txt_Ch9 = nullptr;
  eng::Text* Txt_Ch10 = nullptr;
  eng::Text* Txt_Ch11 = nullptr;
  eng::Text* Txt_Ch12 = nullptr;
  void Start() override;
  void OnClickCh7() { SelectChapter(0); }
  void OnClickCh8() { SelectChapter(1); }
  void OnClickCh9() { SelectChapter(2); }
  void OnClickCh10() { SelectChapter(3); }
  void OnClickCh11() { SelectChapter(4); }
  void OnClickCh12() { SelectChapter(5); }
};

class Part3Controller : public ChapterList {
 public:
  Part3Controller();
  static void Describe(eng::ClassBuilder<Part3Controller>& c);
  eng::Text* Txt_Ch13 = nullptr;
  eng::Text* Txt_Ch14 = nullptr;
  eng::Text* Txt_Ch15 = nullptr;
  eng::Text* Txt_Ch16 = nullptr;
  eng::Text* Txt_Epilogue = nullptr;
  void Start() override;
  void OnClickCh13() { SelectChapter(0); }
  void OnClickCh14() { SelectChapter(1); }
  void OnClickCh15() { SelectChapter(2); }
  void OnClickCh16() { SelectChapter(3); }
  void OnClickEpilogue() { SelectChapter(4); }
};

}  // namespace game

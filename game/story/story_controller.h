// The story scenes' shared mechanism. One controller class per Part of the story (Story1Controller,
// Story2Controller, Story3Controller) derives from StoryController, adds the scene objects of its own
// chapters as fields and hands the base its StoryTables (story_staging.h); everything else is here:
//
//   set-up     the stage code read once, the script of the device's language, the section of the stage
//              code between its [start] and [end] markers, the props hidden, the title cover kept up
//              (steps 0 and 1) or the opponent brought on under the input lock (step 2)
//   dialogue   ProcessText shows a line, logs it and lights its speaker; OnClickScreen advances (once a
//              frame, however many fingers and keys pressed) and runs the line's staging rows; past the
//              last line the scene hands over
//   handlers   CallbackEnd, CallbackMoveEnd, CallbackLoadException and MoveCharacter run their tables'
//              line effects; whichever ends a chain lifts the lock (bLoadEnd)
//   cover      CallbackCoverOff starts ShowCoverOff, which fades the eight cover elements frame by frame
//   log        WriteLog, OnClickLog and CallbackLogOn: closed, opening (backdrop animating, list off
//              screen) and open
//   leaving    OnClickSkip and the last line: the battle loads in the background (ShowLoading) with
//              the stage code unchanged, or the next chapter or the ending loads at once; a scene that
//              cannot be loaded is reported and the game goes back to the main menu
//   pausing    OnClickSettings, reached by the settings button, the back key and the game losing the
//              player's attention
//
// Scene files bind handlers on the family name ("StoryController.OnClickScreen"), so one set of
// templates serves the three Parts. Space and Enter advance as a tap on the screen does, through the
// same hit test, so they are ignored exactly when a tap would be (cover, log, panels, loading).
#pragma once

#include <string>
#include <string_view>

#include "core/math.h"
#include "menus/setting_controller.h"
#include "scene/component.h"
#include "scene/field_traits.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"
#include "story/story_data.h"
#include "story/story_staging.h"
#include "ui/widgets.h"

namespace eng {

// A script is loaded by the game, never bound in a scene; automation sees how many lines it holds.
template <>
struct FieldTraits<game::StoryData> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "story"; }
  static std::string Format(const game::StoryData& v) { return std::to_string(v.Llist.size()) + " lines"; }
  static std::string Parse(game::StoryData&, std::string_view, const RefResolver&) {
    return "the script is loaded by the game";
  }
  static std::string Bind(game::StoryData&, const nlohmann::json&, const RefResolver&) {
    return "the script is loaded by the game, not set in a scene";
  }
};

}  // namespace eng

namespace game {

class StoryController : public eng::Component {
 public:
  // Fields the three Parts share, in the order the game knows them.
  Singleton* S_Singleton = nullptr;
  SoundsController* SC_Sounds = nullptr;
  SettingController* SC_Setting = nullptr;  // held; the story never calls it
  std::string sLanguage;
  int iStage = 0;
  eng::Object* GO_Setting = nullptr;
  eng::Object* GO_CoverBackground = nullptr;
  eng::Object* GO_CoverLine = nullptr;
  eng::Object* GO_CoverChapter = nullptr;
  eng::Object* GO_CoverChapterName = nullptr;
  eng::Object* GO_Pattern1 = nullptr;
  eng::Object* GO_Pattern2 = nullptr;
  eng::Object* GO_Pattern3 = nullptr;
  eng::Object* GO_Pattern4 = nullptr;
  eng::Text* Txt_Chapter = nullptr;
  eng::Text* Txt_ChapterName = nullptr;
  eng::Object* GO_Talker = nullptr;
  eng::Text* Txt_Talker = nullptr;
  eng::Text* Txt_Talk = nullptr;
  StoryData SD_Data;
  int iStartIndex = 0;
  int iEndIndex = 0;
  int iCurrentIndex = 0;
  eng::Object* GO_Next = nullptr;
  eng::Object* GO_End = nullptr;
  bool bLoadEnd = true;
  bool bLog = false;
  eng::Vec3 V_LogPosition{};
  eng::Object* GO_LogBackground = nullptr;
  eng::Object* GO_LogScroll = nullptr;
  eng::Object* GO_Content = nullptr;
  eng::ScrollBar* Sbar_Log = nullptr;
  eng::Object* GO_Loading = nullptr;
  // ShowCoverOff's state: the alpha step per frame and the eight cover colours.
  float fSpeed = 0.02f;
  eng::Color Color1, Color2, Color3, Color4, Color5, Color6, Color7, Color8;
  // The full-screen tap area (its button calls OnClickScreen); the keys tap through it.
  eng::Button* Btn_Screen = nullptr;

  void Start() override;
  // The keys and the player's attention, once per frame.
  void Update() override;

  // Set-up, in the order Start runs them.
  void InitLanguage();
  void SetupIndex();
  void InitStage();

  void ProcessText();
  void OnClickScreen();
  void MotionPlay(eng::Object* GO_Object);
  void MotionFadeIn(eng::Object* GO_Object);
  void CallbackEnd();
  void MoveCharacter();
  void CallbackMoveEnd();
  void CallbackLoadException();
  void CallbackCoverOff();
  void WriteLog(const std::string& sTalker, const std::string& sTalk);
  void OnClickLog();
  void CallbackLogOn();
  void OnClickSkip();
  void OnClickSettings();
  eng::Sequence ShowCoverOff();
  eng::Sequence ShowLoading();
  // Waits for the switch LoadNext asked for; reached only when it failed.
  eng::Sequence WaitHandOver();

  // What the walkers and the Parts' own code read.
  const StoryTables& tables() const { return tables_; }
  // Whether the controller has a section for the stage code.
  bool KnowsStage(int stage) const;
  // The object or image a table names by its field ("GO_Eva", "Img_Eva"), or null.
  eng::Object* ObjectNamed(std::string_view field) const;
  eng::Image* ImageNamed(std::string_view field) const;
  // Runs table steps now, in order; false when a Stop step ended them early.
  bool Run(const std::vector<staging::Op>& ops);
  // The lock lifted: input open, the next indicator shown unless the line is the last.
  void Unlock();
  // The scene is on its way out (a load started): nothing may start anything any more.
  bool leaving() const { return leaving_; }
  // Leaves as passing the last line of the section does (the hand-over of the stage-code table).
  void HandOver();

 protected:
  explicit StoryController(const StoryTables& tables) : tables_(tables) {}
  // The tables' animation wait for `sequence` (story_staging.h): `length` takes the state's length in
  // seconds; the steps run once the wait is over. An animator that is missing or not shown ends the
  // wait at once, since a hidden animation never reaches its end and input would stay locked.
  eng::Sequence WaitAnimation(std::string_view sequence, float& length);
  // Registers the shared fields, handlers and sequences; each Part's Describe calls it first.
  template <class C>
  static void DescribeStory(eng::ClassBuilder<C>& c);

 private:
  // Runs every row of `rows` holding `line`, top to bottom; false when a row stopped the handler.
  bool RunRows(const std::vector<staging::LineRow>& rows, int line);
  void Leave();
  // Loads the scene that follows, watching that the switch happens.
  void LoadNext(const std::string& scene);
  // The scene that was to follow could not be loaded (reported on stderr): back to the main menu.
  void HandOverFailed();
  void Highlight(const std::string& talker);
  void CallHandler(std::string_view name);

  const StoryTables& tables_;
  bool leaving_ = false;
  std::string leavingTo_;    // the scene being loaded
  long advancedFrame_ = -1;  // the frame of the last advance: at most one a frame
};

template <class C>
void StoryController::DescribeStory(eng::ClassBuilder<C>& c) {
  c.Family("StoryController");
  VD_FIELD(c, S_Singleton);
  VD_FIELD(c, SC_Sounds);
  VD_FIELD(c, SC_Setting);
  VD_FIELD(c, sLanguage);
  VD_FIELD(c, iStage);
  VD_FIELD(c, GO_Setting);
  VD_FIELD(c, GO_CoverBackground);
  VD_FIELD(c, GO_CoverLine);
  VD_FIELD(c, GO_CoverChapter);
  VD_FIELD(c, GO_CoverChapterName);
  VD_FIELD(c, GO_Pattern1);
  VD_FIELD(c, GO_Pattern2);
  VD_FIELD(c, GO_Pattern3);
  VD_FIELD(c, GO_Pattern4);
  VD_FIELD(c, Txt_Chapter);
  VD_FIELD(c, Txt_ChapterName);
  VD_FIELD(c, GO_Talker);
  VD_FIELD(c, Txt_Talker);
  VD_FIELD(c, Txt_Talk);
  VD_FIELD(c, SD_Data);
  VD_FIELD(c, iStartIndex);
  VD_FIELD(c, iEndIndex);
  VD_FIELD(c, iCurrentIndex);
  VD_FIELD(c, GO_Next);
  VD_FIELD(c, GO_End);
  VD_FIELD(c, bLoadEnd);
  VD_FIELD(c, bLog);
  VD_FIELD(c, V_LogPosition);
  VD_FIELD(c, GO_LogBackground);
  VD_FIELD(c, GO_LogScroll);
  VD_FIELD(c, GO_Content);
  VD_FIELD(c, Sbar_Log);
  VD_FIELD(c, GO_Loading);
  VD_FIELD(c, fSpeed);
  VD_FIELD(c, Color1);
  VD_FIELD(c, Color2);
  VD_FIELD(c, Color3);
  VD_FIELD(c, Color4);
  VD_FIELD(c, Color5);
  VD_FIELD(c, Color6);
  VD_FIELD(c, Color7);
  VD_FIELD(c, Color8);
  VD_FIELD(c, Btn_Screen);
  VD_HANDLER(c, InitLanguage);
  VD_HANDLER(c, SetupIndex);
  VD_HANDLER(c, InitStage);
  VD_HANDLER(c, ProcessText);
  VD_HANDLER(c, OnClickScreen);
  VD_HANDLER(c, CallbackEnd);
  VD_HANDLER(c, MoveCharacter);
  VD_HANDLER(c, CallbackMoveEnd);
  VD_HANDLER(c, CallbackCoverOff);
  VD_HANDLER(c, OnClickLog);
  VD_HANDLER(c, CallbackLogOn);
  VD_HANDLER(c, OnClickSkip);
  VD_HANDLER(c, OnClickSettings);
  VD_SEQUENCE(c, ShowCoverOff);
  VD_SEQUENCE(c, ShowLoading);
  VD_SEQUENCE(c, WaitHandOver);
}

}  // namespace game

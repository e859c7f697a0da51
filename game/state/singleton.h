// The game state: the one object that lives from the start of "01.Intro" until the game quits. It
// holds the player's settings, the progress, the popup flags that tell the screens which panel is
// open, and the music player, and it is the only writer of the stored settings. Every controller
// reaches it through `instance` and keeps it in its field S_Singleton.
#pragma once

#include <string_view>

#include "audio/audio.h"
#include "scene/component.h"
#include "scene/registry.h"

namespace game {

class Singleton : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Singleton>& c);
  static Singleton* instance;

  // Fields in the order the game knows them.
  int iMarket = 0;
  int iDisplayRate = 0;
  bool bReview = false;
  float fSoundVolume = 1;
  float fMusicVolume = 1;
  bool bVibration = true;
  eng::AudioSource* AS_Music = nullptr;
  int iMode = 0;
  int iStage = 0;
  int iMaxChapter = 0;
  int iEnd = 0;
  bool bShowOptionPopup = false;
  bool bShowListPopup1 = false;
  bool bShowListPopup2 = false;
  bool bShowListPopup3 = false;
  bool bShowTutorial = false;
  bool bFirstGame = true;
  bool bShowReview = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Frame rate, market, display-rate flag, stored settings, popup flags and the music player.
  void fInit();

  void SetSoundVolume(float fParam);
  void SetMusicVolume(float fParam);
  void SetVibration(bool bParam);
  void SetMode(int iParam);
  void SetMaxChapter(int iParam);
  void SetReview(bool bParam);
  void SetFirstGame(bool bParam);
  void SetStage(int iParam) { iStage = iParam; }
  void SetEnd(int iParam) { iEnd = iParam; }
  void SetShowOptionPopup(bool bParam) { bShowOptionPopup = bParam; }
  void SetShowListPopup1(bool bParam) { bShowListPopup1 = bParam; }
  void SetShowListPopup2(bool bParam) { bShowListPopup2 = bParam; }
  void SetShowListPopup3(bool bParam) { bShowListPopup3 = bParam; }
  void SetShowTutorial(bool bParam) { bShowTutorial = bParam; }
  void SetShowReview(bool bParam) { bShowReview = bParam; }

  bool GetReview() const { return bReview; }
  bool GetFirstGame() const { return bFirstGame; }
  bool GetVibration() const { return bVibration; }
  bool GetShowOptionPopup() const { return bShowOptionPopup; }
  bool GetShowListPopup1() const { return bShowListPopup1; }
  bool GetShowListPopup2() const { return bShowListPopup2; }
  bool GetShowListPopup3() const { return bShowListPopup3; }
  bool GetShowTutorial() const { return bShowTutorial; }
  bool GetShowReview() const { return bShowReview; }
  float GetSoundVolume() const { return fSoundVolume; }
  float GetMusicVolume() const { return fMusicVolume; }
  int GetStage() const { return iStage; }
  int GetMode() const { return iMode; }
  int GetMaxChapter() const { return iMaxChapter; }
  int GetEnd() const { return iEnd; }
  int GetDisplayRate() const { return iDisplayRate; }
  // Callers compare it with 0, 1 and 2, or test whether it is below 3.
  float GetMarket() const { return static_cast<float>(iMarket); }

  // The music player: the tune of the active scene and stage, of the battle, or of the outcome.
  void PlayMusic();
  void PlayMusicAction();
  void PlayMusicGameStatus(int iParam);
  void StopMusic();
  bool IsPlayMusic() const;

 private:
  void PlayTune(std::string_view path);
};

// The tune PlayMusic chooses for a scene name and stage code.
std::string_view StoryTune(std::string_view scene, int stage);
// The tune PlayMusicAction chooses for a stage code.
std::string_view BattleTune(int stage);
// The display-rate flag for a screen: 1 on a 2:3 screen, else 0.
int DisplayRateFor(int width, int height);

}  // namespace game

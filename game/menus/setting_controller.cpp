/*
 * Connects the settings panel's sliders with the game state: LoadConfig copies the stored values
 * into the sliders, and each slider handler writes its value back at once. Disabling the panel
 * saves the preferences. Leaving for the main menu uses the ordinary closing, with bMainMenu
 * telling CallbackShowOff to load the menu scene afterwards.
 */
#include "menus/setting_controller.h"

#include "menus/panel.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/language.h"
#include "state/singleton.h"
#include "state/tables.h"

namespace game {

namespace {
constexpr Texts kSoundVolume{"효과음 볼륨", "効果音ボリューム", "Sound Effect Volume"};
constexpr Texts kMusicVolume{"음악 볼륨", "音楽ボリューム", "Music Volume"};
constexpr Texts kVibration{"진동", "振動", "Vibration"};
constexpr Texts kMain{"메인화면", "メイン画面", "Main"};
constexpr Texts kClose{"닫기", "閉じる", "Close"};
}  // namespace

// The scene behind may be paused: the panel closes in real time.
SettingController::SettingController() : Popup(&Singleton::bShowOptionPopup, true, [this] { CallbackShowOff(); }) {}

void SettingController::Describe(eng::ClassBuilder<SettingController>& c) {
  DescribePopup(c);
  VD_FIELD(c, fSoundVolume);
  VD_FIELD(c, fMusicVolume);
  VD_FIELD(c, bVibration);
  VD_FIELD(c, S_SoundVolume);
  VD_FIELD(c, S_MusicVolume);
  VD_FIELD(c, S_Vibration);
  VD_FIELD(c, GO_Close);
  VD_FIELD(c, GO_Main);
  VD_FIELD(c, GO_Close2);
  VD_FIELD(c, Txt_SoundVolume);
  VD_FIELD(c, Txt_MusicVolume);
  VD_FIELD(c, Txt_Vibration);
  VD_FIELD(c, Txt_Close);
  VD_FIELD(c, Txt_Main);
  VD_FIELD(c, Txt_Close2);
  VD_FIELD(c, bMainMenu);
  VD_HANDLER(c, Slider_SoundVolume);
  VD_HANDLER(c, Slider_MusicVolume);
  VD_HANDLER(c, Slider_Vibration);
  VD_HANDLER(c, OnClickClose);
  VD_HANDLER(c, OnClickMainMenu);
  VD_HANDLER(c, CallbackShowOff);
}

void SettingController::Start() {
  S_Singleton = Singleton::instance;
  InitLanguage();
  // One panel serves two layouts: the menu keeps GO_Close alone, while other scenes keep GO_Main
  // with GO_Close2.
  bool inMenu = world().activeSceneName() == kSceneMenu;
  if (inMenu) {
    if (GO_Main) GO_Main->SetActive(false);
    if (GO_Close2) GO_Close2->SetActive(false);
  } else if (GO_Close) {
    GO_Close->SetActive(false);
  }
  // Needs S_Singleton from above; without it the fields keep their defaults and the sliders stay
  // where the scene put them.
  LoadConfig();
}

void SettingController::InitLanguage() {
  Lang lang = LangOf(world().device().systemLanguage());
  if (Txt_SoundVolume) Txt_SoundVolume->SetText(std::string(kSoundVolume.In(lang)));
  if (Txt_MusicVolume) Txt_MusicVolume->SetText(std::string(kMusicVolume.In(lang)));
  if (Txt_Vibration) Txt_Vibration->SetText(std::string(kVibration.In(lang)));
  if (Txt_Main) Txt_Main->SetText(std::string(kMain.In(lang)));
  if (Txt_Close) Txt_Close->SetText(std::string(kClose.In(lang)));
  // Both close buttons get the same text, since the layout decides which one is seen.
  if (Txt_Close2) Txt_Close2->SetText(std::string(kClose.In(lang)));
}

void SettingController::LoadConfig() {
  if (!S_Singleton) return;
  fSoundVolume = S_Singleton->GetSoundVolume();
  fMusicVolume = S_Singleton->GetMusicVolume();
  bVibration = S_Singleton->GetVibration();
  if (S_SoundVolume) S_SoundVolume->SetValue(fSoundVolume);
  if (S_MusicVolume) S_MusicVolume->SetValue(fMusicVolume);
  // The vibration switch is a slider too, with 1 for on and 0 for off.
  if (S_Vibration) S_Vibration->SetValue(bVibration ? 1.0f : 0.0f);
}

// Saving here covers the close button, the back key and the way to the menu alike, and avoids a
// save at every slider movement.
void SettingController::OnDisable() {
  world().prefs().Save();
  Popup::OnDisable();
}

void SettingController::Slider_SoundVolume() {
  if (!S_SoundVolume || !S_Singleton) return;
  fSoundVolume = S_SoundVolume->value();
  S_Singleton->SetSoundVolume(fSoundVolume);
}

void SettingController::Slider_MusicVolume() {
  if (!S_MusicVolume || !S_Singleton) return;
  fMusicVolume = S_MusicVolume->value();
  S_Singleton->SetMusicVolume(fMusicVolume);
}

void SettingController::Slider_Vibration() {
  if (!S_Vibration || !S_Singleton) return;
  // Only exactly 1 counts as on; a value of 0.9 would switch vibration off, so the slider has to
  // rest at its ends.
  bVibration = S_Vibration->value() == 1.0f;
  S_Singleton->SetVibration(bVibration);
}

void SettingController::OnClickMainMenu() {
  // A tap while the panel is already closing must not turn that closing into a return to the menu.
  if (closing()) return;
  if (S_Singleton) S_Singleton->StopMusic();
  // Set before Close because CallbackShowOff reads it when the animation ends.
  bMainMenu = true;
  Close();
}

void SettingController::CallbackShowOff() {
  // Time is restored before the load, so the pause is not carried into the menu.
  world().SetTimeScale(1);
  HideWindow();
  // Follows HideWindow, so the panel's popup flag is already cleared when the menu is asked for.
  if (bMainMenu) world().LoadScene(std::string(kSceneMenu));
}

}  // namespace game

// The settings panel, one template used by the menu and by every story and battle scene: the two
// volume sliders and the vibration switch take effect at once through the game state, and the stored
// settings are saved when the panel is hidden. Outside the menu it also offers the way back to the
// main menu; there the scene is paused under it, so it animates in unscaled time.
#pragma once

#include "menus/panel.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "ui/widgets.h"

namespace game {

class SettingController : public Popup {
 public:
  SettingController();
  static void Describe(eng::ClassBuilder<SettingController>& c);

  float fSoundVolume = 1;
  float fMusicVolume = 1;
  bool bVibration = true;
  eng::Slider* S_SoundVolume = nullptr;
  eng::Slider* S_MusicVolume = nullptr;
  eng::Slider* S_Vibration = nullptr;
  eng::Object* GO_Close = nullptr;
  eng::Object* GO_Main = nullptr;
  eng::Object* GO_Close2 = nullptr;
  eng::Text* Txt_SoundVolume = nullptr;
  eng::Text* Txt_MusicVolume = nullptr;
  eng::Text* Txt_Vibration = nullptr;
  eng::Text* Txt_Close = nullptr;
  eng::Text* Txt_Main = nullptr;
  eng::Text* Txt_Close2 = nullptr;
  bool bMainMenu = false;

  void Start() override;
  void OnDisable() override;

  void InitLanguage();
  void LoadConfig();
  void Slider_SoundVolume();
  void Slider_MusicVolume();
  void Slider_Vibration();
  void OnClickMainMenu();
  void CallbackShowOff();
};

}  // namespace game

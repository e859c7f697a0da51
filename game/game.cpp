/*
 * Describes the game to the engine by filling one GameHooks value with its title, icon, first
 * scene, class registration, digest fields and sharing message. Calling Hooks registers nothing:
 * it only stores the address of RegisterGameClasses, to be called through the hook. The digest
 * fields begin with class names that are also registered here, so Singleton and GameController
 * have to be spelled alike in both places.
 */
#include "game.h"

#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "menus/chapter_list.h"
#include "menus/native_share.h"
#include "menus/review_controller.h"
#include "menus/setting_controller.h"
#include "menus/tutorial_controller.h"
#include "shell/end_controller.h"
#include "shell/intro_controller.h"
#include "shell/knife_sound.h"
#include "shell/localized_text.h"
#include "shell/menu_controller.h"
#include "shell/placeholder_controller.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"
#include "state/tables.h"
#include "story/story1_controller.h"
#include "story/story2_controller.h"
#include "story/story3_controller.h"

namespace game {

// Each string repeats the C++ class name but is written separately, so renaming a class leaves its
// registered name unchanged.
void RegisterGameClasses(eng::Registry& r) {
  r.Register<Singleton>("Singleton");
  r.Register<SoundsController>("SoundsController");
  r.Register<KnifeSound>("KnifeSound");
  r.Register<IntroController>("IntroController");
  r.Register<LocalizedText>("LocalizedText");
  r.Register<PlaceholderController>("PlaceholderController");
  r.Register<MenuController>("MenuController");
  r.Register<EndController>("EndController");
  r.Register<Part1Controller>("Part1Controller");
  r.Register<Part2Controller>("Part2Controller");
  r.Register<Part3Controller>("Part3Controller");
  r.Register<SettingController>("SettingController");
  r.Register<TutorialController>("TutorialController");
  r.Register<ReviewController>("ReviewController");
  r.Register<NativeShare>("NativeShare");
  r.Register<Story1Controller>("Story1Controller");
  r.Register<Story2Controller>("Story2Controller");
  r.Register<Story3Controller>("Story3Controller");
  r.Register<GameController>("GameController");
  r.Register<Enemy>("Enemy");
  r.Register<SkillFinish>("SkillFinish");
}

eng::GameHooks Hooks() {
  eng::GameHooks h;
  h.title = "Valdorra";
  // A small picture of its own: decoding the studio mark for the icon would only repeat the intro's.
  h.icon = "Img_Intro/Icon";
  h.firstScene = std::string(kSceneIntro);
  h.registerClasses = &RegisterGameClasses;
  // The stage code, and the battle's health and rage while a battle runs.
  h.digestFields = {"Singleton.iStage", "GameController.iHP", "GameController.iEHP", "GameController.iRage",
                    "GameController.iERage"};
  // Matches whole language names, so any value but the two tested, an empty one included, gets the
  // English text. The lambda captures nothing and so stays valid after Hooks returns.
  h.shareNotice = [](const std::string& language) -> std::string {
    if (language == "Korean") return "공유할 내용을 클립보드에 복사했습니다.";
    if (language == "Japanese") return "共有する内容をクリップボードにコピーしました。";
    return "Copied to the clipboard, ready to share.";
  };
  return h;
}

}  // namespace game

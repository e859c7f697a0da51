#include "state/singleton.h"

#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "platform/prefs.h"
#include "scene/object.h"
#include "scene/world.h"

namespace game {

Singleton* Singleton::instance = nullptr;

namespace {

// The tune rules, tried in order; the first that matches gives the clip.
struct TuneRule {
  std::string_view scene;  // matches this scene name, unless empty
  int stages[3];           // or one of these stage codes (0 = unused slot; no rule tests stage 0)
  std::string_view tune;
};
constexpr TuneRule kTuneRules[] = {
    {"01.Intro", {}, "Music/Menu"},        {"02.Menu", {}, "Music/Menu"},    {"00.Prologue", {}, "Music/Prologue"},
    {"17.Epilogue", {}, "Music/Epilogue"}, {"03.End", {}, "Music/End"},      {"01.Ch1", {}, "Music/Mystery"},
    {"", {61}, "Music/Mystery"},           {"10.Ch10", {}, "Music/Mystery"}, {"15.Ch15", {}, "Music/Mystery"},
    {"", {62, 112, 142}, "Music/Sorrow"},  {"12.Ch12", {}, "Music/Joy"},     {"04.Ch4", {}, "Music/Story2"},
    {"05.Ch5", {}, "Music/Story2"},        {"09.Ch9", {}, "Music/Story2"},   {"13.Ch13", {}, "Music/Story2"},
    {"16.Ch16", {}, "Music/Story2"},
};

// Battle tunes by stage-code range: the highest code each tune covers.
struct BattleTuneRow {
  int from, to;
  std::string_view tune;
};
constexpr BattleTuneRow kBattleTunes[] = {
    {-2147483647 - 1, 39, "Music/Battle1"},
    {41, 69, "Music/Battle2"},
    {71, 109, "Music/Battle3"},
    {111, 139, "Music/Battle4"},
};

}  // namespace

std::string_view StoryTune(std::string_view scene, int stage) {
  for (const TuneRule& r : kTuneRules) {
    if (!r.scene.empty()) {
      if (r.scene == scene) return r.tune;
      continue;
    }
    for (int s : r.stages)
      if (s != 0 && s == stage) return r.tune;
  }
  return "Music/Story";
}

std::string_view BattleTune(int stage) {
  for (const BattleTuneRow& r : kBattleTunes)
    if (stage >= r.from && stage <= r.to) return r.tune;
  return "Music/Battle5";
}

int DisplayRateFor(int width, int height) {
  if (height == 0) return 0;
  // In single precision, as the ratio was always computed: 640 × 960 gives 0.67 and sets the flag.
  float ratio = static_cast<float>(width) / static_cast<float>(height);
  float rounded = std::ceil(ratio * 100.0f) / 100.0f;
  return rounded == 0.67f ? 1 : 0;
}

void Singleton::Describe(eng::ClassBuilder<Singleton>& c) {
  VD_FIELD(c, iMarket);
  VD_FIELD(c, iDisplayRate);
  VD_FIELD(c, bReview);
  VD_FIELD(c, fSoundVolume);
  VD_FIELD(c, fMusicVolume);
  VD_FIELD(c, bVibration);
  VD_FIELD(c, AS_Music);
  VD_FIELD(c, iMode);
  VD_FIELD(c, iStage);
  VD_FIELD(c, iMaxChapter);
  VD_FIELD(c, iEnd);
  VD_FIELD(c, bShowOptionPopup);
  VD_FIELD(c, bShowListPopup1);
  VD_FIELD(c, bShowListPopup2);
  VD_FIELD(c, bShowListPopup3);
  VD_FIELD(c, bShowTutorial);
  VD_FIELD(c, bFirstGame);
  VD_FIELD(c, bShowReview);
  VD_HANDLER(c, SetSoundVolume);
  VD_HANDLER(c, SetMusicVolume);
  VD_HANDLER(c, SetVibration);
  VD_HANDLER(c, SetMode);
  VD_HANDLER(c, SetMaxChapter);
  VD_HANDLER(c, SetReview);
  VD_HANDLER(c, SetFirstGame);
  VD_HANDLER(c, SetStage);
  VD_HANDLER(c, SetEnd);
  VD_HANDLER(c, SetShowOptionPopup);
  VD_HANDLER(c, SetShowListPopup1);
  VD_HANDLER(c, SetShowListPopup2);
  VD_HANDLER(c, SetShowListPopup3);
  VD_HANDLER(c, SetShowTutorial);
  VD_HANDLER(c, SetShowReview);
  VD_HANDLER(c, PlayMusic);
  VD_HANDLER(c, PlayMusicAction);
  VD_HANDLER(c, PlayMusicGameStatus);
  VD_HANDLER(c, StopMusic);
  VD_HANDLER(c, fInit);
}

void Singleton::Awake() {
  iMarket = 0;
  if (instance == nullptr) {
    instance = this;
    world().DontDestroyOnLoad(object());
  } else if (instance != this) {
    // A second copy met in a later scene: it goes, and the living game state stays untouched.
    world().Destroy(object());
  }
}

void Singleton::Start() { fInit(); }

void Singleton::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Singleton::fInit() {
  world().SetVSync(false);
  world().SetTargetFrameRate(60);
  iMarket = 0;
  iDisplayRate = DisplayRateFor(world().device().screenWidth(), world().device().screenHeight());
  // A stored value passed its file's checksum but may still be one the game cannot use (an edited
  // file, an older build's bug): each is brought into its range here, where every screen reads it.
  eng::Prefs& p = world().prefs();
  auto volume = [&](const char* key) {
    float v = p.GetFloat(key, 1);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  };
  fSoundVolume = volume("SoundVolume");
  fMusicVolume = volume("MusicVolume");
  // Flags stored as anything but a flag read as their default.
  bVibration = p.GetBool("Vibration", true);
  // A difficulty the game does not have is not a harder one: Easy, as for a new player.
  iMode = p.GetInt("Mode", 0);
  if (iMode < 0 || iMode > 2) iMode = 0;
  // Past the Epilogue (chapter 17) there is nothing further to reach.
  iMaxChapter = std::clamp(p.GetInt("MaxChapter", 0), 0, 17);
  bReview = p.GetBool("Review", false);
  bFirstGame = p.GetBool("First", true);
  iEnd = 0;
  bShowOptionPopup = bShowListPopup1 = bShowListPopup2 = bShowListPopup3 = bShowTutorial = bShowReview = false;
  AS_Music = object()->Get<eng::AudioSource>();
  if (AS_Music) AS_Music->SetIgnoreListenerVolume(true);
  // The listener volume is the effects' volume; the music keeps its own.
  world().audio().SetListenerVolume(fSoundVolume);
  if (AS_Music && AS_Music->ignoreListenerVolume) AS_Music->SetVolume(fMusicVolume);
}

void Singleton::SetSoundVolume(float fParam) {
  fSoundVolume = fParam;
  world().audio().SetListenerVolume(fParam);
  world().prefs().SetFloat("SoundVolume", fParam);
}

void Singleton::SetMusicVolume(float fParam) {
  fMusicVolume = fParam;
  if (AS_Music && AS_Music->ignoreListenerVolume) AS_Music->SetVolume(fParam);
  world().prefs().SetFloat("MusicVolume", fParam);
}

void Singleton::SetVibration(bool bParam) {
  bVibration = bParam;
  world().prefs().SetBool("Vibration", bParam);
}

void Singleton::SetMode(int iParam) {
  iMode = iParam;
  world().prefs().SetInt("Mode", iParam);
  world().prefs().Save();
}

void Singleton::SetMaxChapter(int iParam) {
  iMaxChapter = iParam;
  world().prefs().SetInt("MaxChapter", iParam);
  world().prefs().Save();
}

void Singleton::SetReview(bool bParam) {
  bReview = bParam;
  world().prefs().SetBool("Review", bParam);
  world().prefs().Save();
}

void Singleton::SetFirstGame(bool bParam) {
  bFirstGame = bParam;
  world().prefs().SetBool("First", bParam);
  world().prefs().Save();
}

void Singleton::PlayTune(std::string_view path) {
  if (!AS_Music) return;
  AS_Music->SetClip(std::string(path));
  AS_Music->Play();
}

void Singleton::PlayMusic() { PlayTune(StoryTune(world().activeSceneName(), iStage)); }

void Singleton::PlayMusicAction() { PlayTune(BattleTune(iStage)); }

void Singleton::PlayMusicGameStatus(int iParam) { PlayTune(iParam != 0 ? "Music/Clear" : "Music/Gameover"); }

void Singleton::StopMusic() {
  if (AS_Music) AS_Music->Stop();
}

bool Singleton::IsPlayMusic() const { return AS_Music && AS_Music->isPlaying(); }

}  // namespace game

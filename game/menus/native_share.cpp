/*
 * Composes the share text once in Start, from the device language and the market, and hands it to
 * the device at each tap. OnClickShare runs Share as a sequence because it waits between the click
 * sound and the sheet.
 */
#include "menus/native_share.h"

#include "menus/panel.h"
#include "platform/device.h"
#include "platform/input.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/language.h"
#include "state/links.h"
#include "state/singleton.h"

namespace game {

namespace {
constexpr Texts kShareSubject{"공유하기", "共有", "Share"};
constexpr Texts kShareTitle{"\"발도라\"", "\"ヴァルドラ\"", "\"Valdorra\""};
}  // namespace

void NativeShare::Describe(eng::ClassBuilder<NativeShare>& c) {
  VD_FIELD(c, S_Singleton);
  VD_FIELD(c, SC_Sounds);
  VD_FIELD(c, sSubject);
  VD_FIELD(c, sText);
  VD_FIELD(c, sUrl);
  VD_HANDLER(c, OnClickShare);
  VD_SEQUENCE(c, Share);
}

void NativeShare::Start() {
  S_Singleton = Singleton::instance;
  Lang lang = LangOf(world().device().systemLanguage());
  sSubject = std::string(kShareSubject.In(lang));
  std::string title(kShareTitle.In(lang));
  const Links& links = GameLinks(world().resources());
  // Without a game state the market counts as 0, the Google Play link. Markets 0 and 1 ignore the
  // language; any other value picks an App Store link by it, so 2 with Japanese gives
  // appStoreJapanese.
  float market = S_Singleton ? S_Singleton->GetMarket() : 0;
  if (market == 0)
    sUrl = links.downloadGooglePlay;
  else if (market == 1)
    sUrl = links.downloadOneStore;
  else if (lang == Lang::Korean)
    sUrl = links.appStoreKorean;
  else if (lang == Lang::Japanese)
    sUrl = links.appStoreJapanese;
  else
    sUrl = links.appStoreDefault;
  sText = title + " " + sUrl;
}

void NativeShare::OnClickShare() { StartSequence(&NativeShare::Share); }

eng::Sequence NativeShare::Share() {
  if (SC_Sounds) SC_Sounds->PlayClick();
  // The wait lets the click sound start before the sheet comes up.
  co_await eng::Seconds{0.1f};
  // The device's share sheet: the system's chooser on Android, the clipboard on the desktop.
  world().device().Share(sSubject, sText);
}

}  // namespace game

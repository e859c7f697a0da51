/*
 * Fills the review prompt in the device language and, on the review button, opens the store page
 * of the current market. Both buttons then go through Popup's closing to CallbackShowOff, which
 * lets the story run again.
 */
#include "menus/review_controller.h"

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
// Adjacent literals join into one string; only the commas separate the Korean, Japanese and
// English texts, so a stray one would shift the languages.
constexpr Texts kReviewText{
    "발도라를 즐겨 주셔서 감사합니다.\n\n게임 리뷰를 해 주시면 여러분 의견을 반영하여 더욱 재미있는 게임을 만들 수 "
    "있습니다.",
    "ヴァルドラをお楽しみ頂き、ありがとうございます。\n皆様のご意見を反映してより良いゲーム作りに努めてまいりますので、"
    "お手"
    "数ですがレビューして頂けますと幸いです。",
    "Thank you for enjoying 'Valdorra'.\nPlease create your own review and we will be reflected your precious opinions "
    "in developing better games."};
constexpr Texts kReview{"리뷰", "レビュー", "Review"};
constexpr Texts kClose{"닫기", "閉じる", "Close"};
}  // namespace

// The story is paused behind the prompt: it closes in real time.
ReviewController::ReviewController() : Popup(&Singleton::bShowReview, true, [this] { CallbackShowOff(); }) {}

void ReviewController::Describe(eng::ClassBuilder<ReviewController>& c) {
  DescribePopup(c);
  VD_FIELD(c, sLanguage);
  VD_FIELD(c, Txt_ReviewText);
  VD_FIELD(c, Txt_Review);
  VD_FIELD(c, Txt_Close);
  VD_HANDLER(c, OnClickReview);
  // Inherited from Popup, but registered here because DescribePopup covers fields only.
  VD_HANDLER(c, OnClickClose);
  VD_HANDLER(c, CallbackShowOff);
}

void ReviewController::Start() {
  S_Singleton = Singleton::instance;
  InitLanguage();
}

void ReviewController::InitLanguage() {
  sLanguage = world().device().systemLanguage();
  Lang lang = LangOf(sLanguage);
  if (Txt_ReviewText) Txt_ReviewText->SetText(std::string(kReviewText.In(lang)));
  if (Txt_Review) Txt_Review->SetText(std::string(kReview.In(lang)));
  if (Txt_Close) Txt_Close->SetText(std::string(kClose.In(lang)));
}

void ReviewController::OnClickReview() {
  // Keeps a second tap during the closing from opening the page again.
  if (closing()) return;
  if (SC_Sounds) SC_Sounds->PlayBack();
  if (S_Singleton) {
    float market = S_Singleton->GetMarket();
    const Links& links = GameLinks(world().resources());
    // Market 1 opens review[1]; a market outside 0 to 2, or an empty link, opens nothing and the
    // prompt still closes.
    for (int m = 0; m < 3; ++m)
      if (market == static_cast<float>(m) && !links.review[static_cast<std::size_t>(m)].empty())
        world().device().OpenUrl(links.review[static_cast<std::size_t>(m)]);
  }
  Close();
}

void ReviewController::CallbackShowOff() {
  // The closing ran in unscaled time, so it gets here even while the story is stopped.
  world().SetTimeScale(1);
  HideWindow();
}

}  // namespace game

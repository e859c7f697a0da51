/*
 * Sets the text widget on its own object once, in Awake; an object without one is left alone.
 */
#include "shell/localized_text.h"

#include "platform/device.h"
#include "scene/object.h"
#include "scene/world.h"
#include "state/language.h"
#include "ui/widgets.h"

namespace game {

void LocalizedText::Describe(eng::ClassBuilder<LocalizedText>& c) {
  VD_FIELD(c, ko);
  VD_FIELD(c, ja);
  VD_FIELD(c, en);
}

void LocalizedText::Awake() {
  eng::Text* text = object()->Get<eng::Text>();
  if (!text) return;
  Lang lang = LangOf(world().device().systemLanguage());
  // Languages other than Korean and Japanese fall back to en.
  text->SetText(lang == Lang::Korean ? ko : lang == Lang::Japanese ? ja : en);
}

}  // namespace game

/*
 * Ties six interface component classes to the string names they are registered under, in one call.
 */
#include "ui/widgets.h"

#include "scene/registry.h"
#include "ui/particles.h"

namespace eng {

void RegisterUiClasses(Registry& r) {
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  r.Register<ScrollBar>("ScrollBar");
  r.Register<ScrollView>("ScrollView");
}

}  // namespace eng

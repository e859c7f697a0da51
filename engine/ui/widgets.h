// The user-interface components, for code that uses several of them: pictures, text labels, buttons,
// sliders, scroll bars and the scroll view of a list. Their rectangle is their object's size (or, for
// a picture without one, its sprite's size), centred on the object's position. A press goes to the
// topmost shown picture or label that takes touches (ui/event_system.h); a button on that object or on
// one of its parents gets it.
#pragma once

#include "ui/button.h"
#include "ui/image.h"
#include "ui/scroll_bar.h"
#include "ui/scroll_view.h"
#include "ui/slider.h"
#include "ui/text.h"

namespace eng {

class Registry;
void RegisterUiClasses(Registry& r);

}  // namespace eng

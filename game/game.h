// The game's entry into the engine: its classes and its first scene.
#pragma once

#include "app/app.h"

namespace game {

// Registers every component class the game's scene files may name.
void RegisterGameClasses(eng::Registry& r);
eng::GameHooks Hooks();

}  // namespace game

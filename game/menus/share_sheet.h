// The platform share sheets the game installs: on Android the system chooser (share_sheet_android.cpp,
// built only there); the desktop's clipboard form belongs to the engine.
#pragma once

#include <memory>

#include "platform/device.h"

namespace game {

#ifdef __ANDROID__
std::unique_ptr<eng::ShareSheet> MakeAndroidShareSheet();
#endif

}  // namespace game

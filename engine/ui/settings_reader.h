// The interface components read their scene-file settings through eng::Settings (scene/settings.h):
// each Configure… function asks for the keys its component accepts, and the loader refuses the rest.
#pragma once

#include <nlohmann/json.hpp>

#include "scene/settings.h"

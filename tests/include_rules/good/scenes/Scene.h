#pragma once
// The scenes assemble the screens.
#include "level_map/Map.h"
#include "shell/Menu.h"

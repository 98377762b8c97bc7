// The play core: each include below but the first three reaches a higher floor.
#include "board/Board.h"
#include "shell/services/Sound.h"
#include "economy/inlevel/Strip.h"
#include "level_map/Map.h"
#include <level_map/Map.h>
#include "../level_map/Map.h"
#include "shell/Menu.h"
#include "scenes/Scene.h"

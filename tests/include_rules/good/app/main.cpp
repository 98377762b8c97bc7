// The program may include every floor.
#include "scenes/Scene.h"
#include "board/Board.h"
#include "engine/core/Fine.h"

// The play core: itself, the services, the engine, and a neighbour by a relative path.
#include "board/Board.h"
#include "Board.h"
#include "../board/Board.h"
#include "shell/services/Sound.h"
#include "economy/counts/Coins.h"
#include "economy/inlevel/Strip.h"
#include "engine/core/Fine.h"
#include <vector>

// The in-level strip sits with the play core, under a screens folder.
#include "economy/inlevel/Strip.h"
#include "economy/counts/Coins.h"
#include "board/Board.h"

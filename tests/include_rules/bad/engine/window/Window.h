#pragma once
// The window layer may reach SDL; it may not reach the game.
#include <SDL.h>
#include "engine/core/Fine.h"
#include "board/Board.h"

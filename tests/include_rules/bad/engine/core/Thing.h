#pragma once
// Each include below but the first two breaks a rule.
#include <vector>
#include "engine/core/Fine.h"
#include "board/Board.h"
#include <board/Board.h>
#include "../../board/Board.h"
#include <SDL.h>
#include <SDL2/SDL_ttf.h>
  #  include "engine/window/Window.h"
#include "Missing.h"

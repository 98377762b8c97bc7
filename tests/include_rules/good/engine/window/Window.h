#pragma once
#include <SDL.h>
#include <SDL2/SDL_image.h>
#include "engine/core/Fine.h"
#include "Window.h"

// A screen: the scenes and the program are above it.
#include "shell/Menu.h"
#include "board/Board.h"
#include "scenes/Scene.h"
#include "app/main.cpp"

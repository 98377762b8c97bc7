#pragma once
// A moving block: its durability is the code of its first direction (0 top, 1 right, 2 bottom, 3 left). The moves come
// with the per-move rules.
#include "kinds/OpenFloorPanel.h"

class MovingPanel : public OpenFloorPanel {};

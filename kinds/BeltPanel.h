#pragma once
// A conveyor belt cell. Nothing moves belts, so a belt cell plays like a basic cell.
#include "kinds/OpenFloorPanel.h"

class BeltPanel : public OpenFloorPanel {};

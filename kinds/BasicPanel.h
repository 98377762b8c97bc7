#pragma once
// The plain floor: every flag set but solid; it never breaks.
#include "kinds/OpenFloorPanel.h"

class BasicPanel : public OpenFloorPanel {};

#include "kinds/BeltPanel.h"

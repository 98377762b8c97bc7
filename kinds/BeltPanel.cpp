#include "kinds/BeltPanel.h"


#include "kinds/MovingPanel.h"


#include "kinds/BasicPanel.h"


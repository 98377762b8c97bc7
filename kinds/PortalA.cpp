#include "kinds/PortalA.h"


#include "kinds/PortalB.h"

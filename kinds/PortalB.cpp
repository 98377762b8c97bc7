/*
 * Turns the exit's back visual exactly as the entrance's is turned.
 */
#include "kinds/PortalB.h"

#include "kinds/PortalA.h"

void PortalB::onPanelCreate(BoardPanel& bp) { PortalA::turnBackVisual(bp); }

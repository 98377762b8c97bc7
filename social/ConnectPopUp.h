#pragma once
// The map's invitation to connect to the social service, for a player who is not logged in. Its content
// (among it the connect control) is scene data; the popup only comes and goes: it pops in over a darkening
// backdrop, wakes its close button 1.5 s after it opens, and on closing runs the one-shot next-popup
// handler through which the map chains its next popup.
#include "shell/MapPopups.h"

class ConnectPopUp : public MapPopup<ConnectPopUp> {
 public:
  ConnectPopUp() : MapPopup(popupStyles::Connect) {}
};

#pragma once
// App-wide flags the popups share.

class commonData {
 public:
  // A popup is open; no other popup opens meanwhile, and closing one clears it.
  static inline bool isPopupOpened = false;
};

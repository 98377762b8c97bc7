#pragma once
// The update popup (nothing opens it in this edition) and the receiver of the interstitial message.
#include "engine/core/Component.h"

class UpdatePopup : public engine::Component {
 public:
  UpdatePopup();
  void Close();
  // Records the update request; no store page is opened.
  void UpdateGame();
};

class CBMessages : public engine::Component {
 public:
  CBMessages();
  void showInterstitial() {}
};

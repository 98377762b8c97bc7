#pragma once
// A tab button of the friends popup or the requests popup: opens its tab and tells the list drag how far
// the tab's list may move.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class TabSelector : public engine::Component {
 public:
  static constexpr float kPressScale = 0.9f;
  static constexpr float kPressSeconds = 0.25f;

  // (tab, scroll limits: x lower, y upper) after a tab opened.
  static inline engine::Event<int, engine::Vector2> SetBoundsEvent;

  std::vector<engine::Ref<engine::GameObject>> ScrollAreas;
  int CurrentArea = 0;
  bool IsRequestsPopup = false;
  engine::Vector2 BoundsInY{0, 0};
  engine::Vector3 localScale{1, 1, 1};

  // How far a list of n entries may move up: request rows past the fifth 1.5 each, friend tiles past the
  // twelfth 0.5 each; 0 when all fit.
  static float upperBound(int entries, bool requests);

  // The canvas button's press: opens the tab unless it is open already.
  void Click();

  TabSelector();
  void start() override;
  void onMouseUpAsButton() override;
  static void resetStatics() { SetBoundsEvent.clear(); }

 private:
  int& openTab() const;
  void restoreScale();
  void OpenedLivesPopup();
  void OpenedRequestsPopup();
};

#pragma once
// The get-more-lives page of the older level-selection board ("GetMoreLifes"): its open button on the
// board, its refill button (five lives for 100 coins, else the older store page) and its close button. The
// older board's input stays blocked while the page is open. The ask-friends button does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class Buttonlives : public engine::Component {
 public:
  static inline engine::Ref<Buttonlives> obj;
  static inline const char* const kPageName = "GetMoreLifes";
  // The older page, found by name when the button first runs.
  engine::Ref<engine::GameObject> getmorelivesobj;

  void start() override;
  void onMouseDown() override;
  void ShowLifepage();
  void onDestroy() override;
};

class RefillLives : public engine::Component {
 public:
  static constexpr int kPrice = 100;
  static constexpr float kClickDelay = 0.3f;
  static constexpr float kStoreDelay = 1.5f;

  RefillLives();
  void onMouseDown() override;
  void AfterClick();
  void ShowBuyCoins();
};

class Closeit : public engine::Component {
 public:
  Closeit();
  void onMouseDown() override;
  // Shrinks the page away and gives the board its input back.
  void AfterAnim();
  // The same after a short wait, for a page that leaves toward the store.
  void BoardAnim();
};

class Buttonfbasklives : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Timer;
  void start() override;
};

#pragma once
// The app-wide popup stack and the back key. Every popup pushes itself when it opens and pops itself when
// it closes; the back key (Escape) asks the top popup to close through CloseCurrentPopupEvent. A popup
// pushed a moment ago is safe from the same key press for half a second. With no popup open the key runs
// the scene's own action (the exit screen, the way back, the quit board).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LiveCount.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class BackButton : public engine::Component {
 public:
  static constexpr double kIgnoreSeconds = 0.5;

  // Raised by the back key; each handler closes its popup only when that popup is the top (IsTop).
  static inline engine::Event<> CloseCurrentPopupEvent;

  // What the key does in a scene when no popup is open, by scene name: the exit question in "Menu", the
  // way back to the menu from the map, the quit board during a level.
  static inline std::map<std::string, std::function<void()>> sceneFallbacks;
  // The screens' own fallbacks (the map's and the level's), which they add to sceneFallbacks, and whether
  // the level of the game scene still takes the key: installed when the game's scenes are set up.
  static inline std::function<void()> installScreenFallbacks;
  static inline std::function<bool()> levelTakesKey;

  BackButton();

  // The persistent back-key watcher, made on first use.
  static BackButton* Instance();

  // Pushes the popup and makes it the current one; the key is ignored for the next half second.
  void Add(engine::GameObject* currentObj);
  // Pops the current popup.
  void Remove();
  // Takes that popup off the stack wherever it is (a popup closing from under another).
  void Remove(const engine::GameObject* popup);
  // The top of the stack; popups destroyed meanwhile are skipped.
  static engine::GameObject* CurrentPopup();
  static bool OnStack(const engine::GameObject* popup);
  // The popup is the one to close: the top of the stack, or, while the back key is being handled, the
  // popup that was the top when it was pressed (so a popup uncovered by the key stays open).
  static bool IsTop(const engine::GameObject* popup);
  static size_t depth();

  // The key switched off by a screen (the menu while it loads the map); every scene load switches it on.
  bool SetBackClick() const { return canClickEscape_; }
  void SetBackClick(bool on) { canClickEscape_ = on; }
  // Accepted now: switched on and not within half a second of a push.
  bool canClickEscape() const;
  void makeWorkBack() { canClickEscape_ = true; }

  // The back key as the phone's would.
  void onBackKey();

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void resetStatics();
  // What a scene load does: no popup, no handler, the key on.
  static void sceneLoadedReset();

 private:
  static void dropDead();
  static void installDefaultFallbacks();

  static inline engine::Ref<BackButton> instance_;
  // How many watchers exist: with none, Instance() need not search the scene for one.
  engine::LiveCount<BackButton> counted_;
  static inline std::vector<engine::Ref<engine::GameObject>> popups_;
  static inline engine::Ref<engine::GameObject> closing_;
  static inline bool handlingKey_ = false;
  static inline double ignoreUntil_ = -1;
  bool canClickEscape_ = true;
  bool listening_ = false;
};

#pragma once
// The calls the play core makes into the screens above it: the tutorial's next step, the result pages,
// the store, the loading screen, the menu, the map and the booster popups. The screens install them
// when the game's scenes are set up (scenes::installScreenCalls); a call left unset behaves as a scene
// without that screen: nothing opens and the check finds none. The screens' objects are handed over as
// plain components, so the play core needs none of their headers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AsyncOperation;
class Component;
}  // namespace engine
enum class MenuSounds : int;

struct ScreenCalls {
  // The tutorial: the next instruction of the running help, and the help manager of the scene.
  static inline std::function<void()> nextInstruction;
  static inline std::function<bool()> helpManagerHere;
  static inline std::function<void(const std::string& ids, bool needBG)> startHelp;

  // The result pages' switcher of the scene (PopUpNavigator), or null, and what the level asks of it.
  static inline std::function<engine::Component*()> resultPages;
  static inline std::function<void(engine::Component*)> showPurchasePage;
  static inline std::function<bool(engine::Component*, bool timed)> hasOlderOffer;
  static inline std::function<void(engine::Component*, bool timed)> showOlderOffer;
  static inline std::function<void(engine::Component*)> showLevelFail;
  static inline std::function<void(engine::Component*)> showLevelComplete;
  // Its exit buttons are asked for (OnExit), and showing them.
  static inline std::function<bool(engine::Component*)> exitButtonsAsked;
  static inline std::function<void(engine::Component*)> showExitButtons;

  // The coin store of the scene (Store), or null, and opening it: false when it did not open.
  static inline std::function<engine::Component*()> store;
  static inline std::function<bool(engine::Component*)> openStore;

  // The backend's player data (PlayFabHandler), when there is a backend handler.
  static inline std::function<void(const std::vector<std::string>& keys, const std::vector<std::string>& values)>
      setPlayerData;

  // The loading screen: its help picture, its title alone, and the load its bar follows.
  static inline std::function<void()> showLoadingHelp;
  static inline std::function<void()> showLoadingTitle;
  static inline std::function<void(std::shared_ptr<engine::AsyncOperation>)> followLoad;

  // The main menu: a title sound played from `host`, and whether its loading backdrop shows.
  static inline std::function<void(engine::Component& host, MenuSounds sound, float wait)> titleSound;
  static inline std::function<bool()> menuBackdropShows;

  // The map: the player's picture moves to the unlocked level.
  static inline std::function<void()> moveProfilePic;

  // The booster popups: the lock popup of a strip slot, the buy popup of a slot, the buy popup's store,
  // and closing the buy popup.
  static inline std::function<void(int slot)> showBoosterLock;
  static inline std::function<void(int slot)> openBoosterBuy;
  static inline std::function<void()> openBoosterStore;
  static inline std::function<void(bool hasEvents)> closeBoosterBuy;

  static void reset() {
    nextInstruction = nullptr;
    helpManagerHere = nullptr;
    startHelp = nullptr;
    resultPages = nullptr;
    showPurchasePage = nullptr;
    hasOlderOffer = nullptr;
    showOlderOffer = nullptr;
    showLevelFail = nullptr;
    showLevelComplete = nullptr;
    exitButtonsAsked = nullptr;
    showExitButtons = nullptr;
    store = nullptr;
    openStore = nullptr;
    setPlayerData = nullptr;
    showLoadingHelp = nullptr;
    showLoadingTitle = nullptr;
    followLoad = nullptr;
    titleSound = nullptr;
    menuBackdropShows = nullptr;
    moveProfilePic = nullptr;
    showBoosterLock = nullptr;
    openBoosterBuy = nullptr;
    openBoosterStore = nullptr;
    closeBoosterBuy = nullptr;
  }
};

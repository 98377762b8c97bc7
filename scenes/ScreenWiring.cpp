/*
 * Connects the board and the shared services to the screens through static function slots, so that
 * the callers need not know the screen classes. installScreenCalls fills the slots, and
 * registerAll runs it before it registers any scene. The functions keep no screen: each looks up
 * the current one when called, so they stay valid as scenes come and go. Where that screen is
 * absent, an action does nothing and a question gets false or null. clearScreenCalls empties the
 * slots again.
 */
#include "scenes/ScreenWiring.h"

#include <string>
#include <utility>

#include "board/GameManager.h"
#include "board/ScreenCalls.h"
#include "economy/BoosterPopups.h"
#include "economy/Store.h"
#include "economy/inlevel/ExtraPack.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/render/TextMesh.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "shell/MainMenu.h"
#include "shell/ProgressBar.h"
#include "shell/SettingPanel.h"
#include "shell/loadingHelp.h"
#include "shell/services/AudioPlayer.h"
#include "shell/services/BackButton.h"
#include "shell/services/ListenerClass.h"
#include "social/PlayFabHandler.h"
#include "tutorial/ButtonsHandler.h"
#include "tutorial/HelpManager.h"
#include "tutorial/NewUserHelp.h"

namespace scenes {

namespace {
// An unchecked cast: c must be the non-null component that resultPages returned. The page calls
// below test neither its type nor null, so a caller asks resultPages first.
PopUpNavigator* pagesOf(engine::Component* c) { return static_cast<PopUpNavigator*>(c); }
}  // namespace

// Only assigns, so running it again replaces the same entries and adds no duplicates.
void installScreenCalls() {
  // The tutorial.
  ScreenCalls::nextInstruction = [] {
    // The next message comes after 0.8 when the current help number is 45 and after 0.4 otherwise.
    // The method is named by a string, so renaming it means changing this line too.
    if (ButtonsHandler* tutorial = ButtonsHandler::mee.get())
      tutorial->invoke("callnewmessage", NewUserHelp::CurrenthelpNumber == 45 ? 0.8f : 0.4f);
  };
  // Lets a caller find out beforehand whether startHelp will have an effect, because startHelp
  // drops the ids silently when there is no manager.
  ScreenCalls::helpManagerHere = [] { return HelpManager::Instance() != nullptr; };
  ScreenCalls::startHelp = [](const std::string& ids, bool needBG) {
    if (HelpManager* help = HelpManager::Instance()) help->StartHelp(ids, needBG);
  };

  // The result pages.
  ScreenCalls::resultPages = []() -> engine::Component* { return PopUpNavigator::obj.get(); };
  ScreenCalls::showPurchasePage = [](engine::Component* c) { pagesOf(c)->ShowPurchasePage(); };
  ScreenCalls::hasOlderOffer = [](engine::Component* c, bool timed) { return pagesOf(c)->hasOlderOffer(timed); };
  ScreenCalls::showOlderOffer = [](engine::Component* c, bool timed) { pagesOf(c)->showOlderOffer(timed); };
  ScreenCalls::showLevelFail = [](engine::Component* c) { pagesOf(c)->ShowLevelFail(); };
  ScreenCalls::showLevelComplete = [](engine::Component* c) { pagesOf(c)->ShowLevelComplete(); };
  // Reads a flag of the pages and changes nothing; showExitButtons is the call that acts.
  ScreenCalls::exitButtonsAsked = [](engine::Component* c) { return pagesOf(c)->OnExit; };
  ScreenCalls::showExitButtons = [](engine::Component* c) { pagesOf(c)->ShowExitButtons(); };

  // The coin store.
  ScreenCalls::store = []() -> engine::Component* { return Store::Instance(); };
  // The same rule as for the result pages: c has to be what store returned, and not null.
  ScreenCalls::openStore = [](engine::Component* c) { return static_cast<Store*>(c)->OpenStore(); };

  // The backend.
  ScreenCalls::setPlayerData = [](const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    // Without a backend the data is dropped and the caller is not told.
    if (PlayFabHandler* backend = PlayFabHandler::Instance()) backend->SetPlayerData(keys, values);
  };

  // The loading screen.
  ScreenCalls::showLoadingHelp = [] {
    if (loadingHelp* help = loadingHelp::Instance()) help->showHelp();
  };
  ScreenCalls::showLoadingTitle = [] {
    if (loadingHelp* help = loadingHelp::Instance()) help->showTitleOnly();
  };
  ScreenCalls::followLoad = [](std::shared_ptr<engine::AsyncOperation> load) {
    // The bar takes over this share of the load, in place of one it followed before. Without a bar
    // the share is simply released.
    if (ProgressBar* bar = ProgressBar::Instance()) bar->AsyncOperationObj = std::move(load);
  };

  // The main menu.
  ScreenCalls::titleSound = [](engine::Component& host, MenuSounds sound, float wait) {
    // The menu only makes the routine; it is started on `host`, the component that asked for the
    // sound.
    if (MainMenu* menu = MainMenu::obj.get()) host.startRoutine(menu->playTitleSound(sound, wait));
  };
  ScreenCalls::menuBackdropShows = [] {
    MainMenu* menu = MainMenu::obj.get();
    // False has three causes: no menu, a menu without a backdrop, or a backdrop that is switched
    // off.
    return menu && menu->LoadingBG && menu->LoadingBG->enabled();
  };

  // The map.
  ScreenCalls::moveProfilePic = [] {
    if (LevelsController* map = LevelsController::Instance()) map->moveProfilePic();
  };

  // The booster popups.
  ScreenCalls::showBoosterLock = [](int slot) {
    if (BoosterLockPopup* lock = BoosterLockPopup::Instance()) lock->ShowBoosterLockpopup(slot);
  };
  ScreenCalls::openBoosterBuy = [](int slot) {
    if (BoosterBuyPanel* buy = BoosterBuyPanel::Instance()) buy->Open(slot);
  };
  ScreenCalls::openBoosterStore = [] {
    if (BoosterBuyPanel* buy = BoosterBuyPanel::Instance()) buy->OpenStore();
  };
  ScreenCalls::closeBoosterBuy = [](bool hasEvents) {
    if (BoosterBuyPanel* buy = BoosterBuyPanel::Instance()) buy->Close(hasEvents);
  };

  // The services' calls into the level and the screens.
  AudioPlayer::levelPlayer = []() -> AudioPlayer* {
    GameManager* gm = GameManager::mee.get();
    // Null both outside a level and in a level whose manager has no audio script, so the caller
    // must be ready for it.
    return gm ? gm->audioScript.get() : nullptr;
  };
  AudioPlayer::levelRunning = [] {
    WinningConditions* goals = WinningConditions::obj.get();
    // Having goals is what counts as being in a level; once isGameOver is set, the level no longer
    // counts as running.
    return goals && !goals->isGameOver;
  };
  // This is a slot of its own, so the fallbacks can be put in again after they have been reset.
  // They are stored by scene name, which makes a repeat harmless.
  BackButton::installScreenFallbacks = [] {
    BackButton::sceneFallbacks["LevelSelection"] = [] {
      if (SettingPanel* panel = SettingPanel::Instance())
        panel->GoToScene("Menu");
      else  // the older map has no settings panel: the same immediate load
        engine::SceneManager::loadScene("Menu");
    };
    BackButton::sceneFallbacks["InGame"] = [] {
      const WinningConditions* goals = WinningConditions::obj.get();
      // Only a finished level swallows the key here. With no goals at all the quit board is still
      // tried.
      if (goals && goals->isGameOver) return;
      if (QuitBoard* board = QuitBoard::Instance()) board->ShowQuitBoard();
    };
  };
  // The back key may have set up its own fallbacks already (a reset does): add the screens' ones now.
  BackButton::installScreenFallbacks();
  BackButton::levelTakesKey = [] {
    WinningConditions* goals = WinningConditions::obj.get();
    // Unlike the fallback above, missing goals give false here, so the key is left to others.
    return goals && !goals->isGameOver;
  };
  ListenerClass::showBoosterCount = [](size_t i) {
    ExtraPack* pack = ExtraPack::mee.get();
    // The labels set the limit, not the counts. With 5 labels and 3 counts, i = 1 shows its count,
    // i = 4 shows "0" and i = 5 is ignored.
    if (!pack || i >= pack->specialPacks_txt.size()) return;
    if (auto* label = pack->specialPacks_txt[i].get())
      label->text = i < ExtraPack::powerPacks.size() ? std::to_string(ExtraPack::powerPacks[i]) : "0";
  };
}

// The counterpart of installScreenCalls. ScreenCalls::reset covers that class alone, so a slot
// added to one of the services needs its own line here. The entries in BackButton::sceneFallbacks
// are not removed.
void clearScreenCalls() {
  ScreenCalls::reset();
  AudioPlayer::levelPlayer = nullptr;
  AudioPlayer::levelRunning = nullptr;
  BackButton::installScreenFallbacks = nullptr;
  BackButton::levelTakesKey = nullptr;
  ListenerClass::showBoosterCount = nullptr;
}

}  // namespace scenes

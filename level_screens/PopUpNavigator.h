#pragma once
// The in-level popup switcher: the one road from the end of a level to its result page. Before it shows a
// result it does that result's bookkeeping: a win raises the level's stars (stored and sent to the
// backend), a loss takes a life, counts the failure, fades the music and pauses the game. It also runs the
// older in-level pages: the out-of-moves and out-of-time pages, the coin purchase page and a fold-out of
// music, sound and exit buttons.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}
class AudioPlayer;
class LcFBShare;

class PopUpNavigator : public engine::Component {
 public:
  // The switcher of the game scene, set when it is created.
  static inline engine::Ref<PopUpNavigator> obj;
  // The operations that showed the current page and the one before.
  static inline std::string prevPop1;
  static inline std::string prevPop2;
  // The stars string: one digit "0".."3" per level, level n at index n - 1 (also its backend key).
  static inline const std::string levelstarsStr = "levelstarsdata_87";
  static constexpr int kMaxLives = 5;
  // Seconds from a loss to its page.
  static constexpr float kFailPageDelay = 0.5f;

  // Scene objects (any may be missing): the dark background behind the pages, the older pages, and the
  // fold-out's three buttons.
  engine::Ref<engine::GameObject> blackbg;
  engine::Ref<engine::GameObject> noMovesPage;
  engine::Ref<engine::GameObject> noTimePage;
  engine::Ref<engine::GameObject> purchasePage;
  engine::Ref<engine::GameObject> musicBtn;
  engine::Ref<engine::GameObject> soundBtn;
  engine::Ref<engine::GameObject> Exit;
  // The skip-level board and its two labels (the price, the coins held), the skip buttons of the two pages,
  // the pages' coin labels, the level label, and the on and off images of the two switches.
  engine::Ref<engine::GameObject> SkipLevelBg;
  engine::Ref<engine::TextMesh> skiplevelcost;
  engine::Ref<engine::TextMesh> skiptotalmoney;
  engine::Ref<engine::GameObject> skiptimeBtn;
  engine::Ref<engine::GameObject> skipmoveBtn;
  engine::Ref<engine::TextMesh> totalcoins;
  engine::Ref<engine::TextMesh> TotCoins;
  engine::Ref<engine::TextMesh> LEVELNO;
  engine::Ref<engine::GameObject> sound_on;
  engine::Ref<engine::GameObject> sound_off;
  engine::Ref<engine::GameObject> music_on;
  engine::Ref<engine::GameObject> music_off;
  // Set by the dispatcher when the player chose to keep playing; the purchase page's close reads it.
  static inline bool isContinuedGame = false;
  // The fold-out is open.
  bool OnExit = false;
  // The game scene's playlist, on the board object; the switches drive it beside the older sound player.
  engine::Ref<AudioPlayer> ap;

  PopUpNavigator();

  // The result pages (null in a scene without them). A scene that leaves a page to be made when first
  // needed (lateParts, under the page's class) has it made on the first call; every reader goes through
  // these, so a page nobody asked for costs nothing. A level ends on one page at most.
  engine::GameObject* levelCompletePage();
  engine::GameObject* levelFailPage();
  // The page that opens over a win that passed friends' scores: the scene's own, or made on the first call.
  LcFBShare* friendBeatenPage();
  // The scene hands over each result page it makes, with it or when first asked for.
  void setLevelCompletePage(engine::GameObject* page) { levelComplete_ = page; }
  void setLevelFailPage(engine::GameObject* page) { levelFail_ = page; }

  // The win road: the stars (outside challenge mode), then the level-complete page.
  void ShowLevelComplete();
  // The loss road: a life, the failure count, the music down, the pause; the page 0.5 s later.
  void ShowLevelFail();
  void OpenLevelFail();
  // Opens the fold-out, or closes it when it is open.
  void ShowExitButtons();
  void ShowPurchasePage();
  void StopGame();
  // The scene holds the older page of this offer (out of time when `timed`, else out of moves).
  bool hasOlderOffer(bool timed) const;
  // Opens that page in place of the newer offer popup.
  void showOlderOffer(bool timed);
  // The choices of the older out-of-moves and out-of-time pages, handed to the HUD owner's goal checker.
  void OkClicked(int extraMoves);
  void KeepPlayingClicked();
  void TimekeepPlayin();
  void hideNoMovesPop();
  void hideNoTimePop();
  // The older out-of-moves and out-of-time pages: only while the level waits for that choice.
  void showNoMovesPop();
  void showNoTimePop();
  // Back to the page before the current one (the purchase page's way back).
  void ShowPrevPopup();
  void ShowSkipLevelBoard();
  void HideSkipLevelBoard();
  void SoundOn();
  void SoundOff();
  void MusicOn();
  void MusicOff();
  void setSounds();
  void delayAdLF();
  void delayAnalytics();
  void ShowBoosterPopUp();
  void HidePurchases();
  void HideAllPages();

  // The stars string with the level's digit raised to earned (never lowered), padded with "0" to totalLevels.
  static std::string raisedStars(std::string stars, int level, int earned, int totalLevels);
  // The stars of the level just won: the score bar's count, else the star flags; at least one.
  static int starsEarned();
  // Takes one life through the lives clock (none stored: a full set) and returns what is left.
  static int takeLife();

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  // Shows one of the two older pages with the coins held on its label.
  void showPage(const engine::Ref<engine::GameObject>& page, const engine::Ref<engine::TextMesh>& coins,
                const std::string& name);
  void remember(const std::string& page);

  engine::Ref<engine::GameObject> levelComplete_;
  engine::Ref<engine::GameObject> levelFail_;
};

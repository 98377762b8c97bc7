#pragma once
// The older level-start board and the pages over the older map: the level panel (number, target line,
// stars, three pre-level booster slots, play and close), the one-time booster-unlock notes, the dark
// overlay behind every page, the store, purchase-done, free-lives, free-games and social pages, the
// daily-challenge list, and the four switches of the older settings page. While a page is open the map's
// drag is off. The tutorial's help flag and the level number shown last are plain state, read after the
// map scene is gone (the board itself goes with its scene).
#include <string>

#include "board/BoardCodes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/GameFlags.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class TargetBoard : public engine::Component {
 public:
  static inline engine::Ref<TargetBoard> obj;
  static inline bool& IsHelpShowing = GameFlags::IsHelpShowing;
  static inline int LevelNo = 0;
  static inline SharedBoardCodes PregameValues;

  // The booster-unlock notes: the unlocked level that shows each once, its flag, texts, delay, picture.
  struct Note {
    int level;
    const char* flag;
    const char* title;
    const char* line1;
    const char* line2;
    float after;
  };
  static const Note* noteFor(int unlocked);
  // Slot s (1..3) of the panel is open at this unlocked level.
  static bool slotOpen(int slot, int unlocked);
  // The stored booster a slot shows: slots 1, 2, 3 show boosters 1, 3, 2.
  static int boosterOfSlot(int slot) { return slot == 1 ? 1 : slot == 2 ? 3 : 2; }
  static std::string levelLabel(int no, bool challenge);
  static std::string targetLine(float score);

  static constexpr float kNoteShows = 5;
  static constexpr float kNoteLeaves = 0.8f;
  static constexpr float kStopDragAfter = 0.2f;

  // ---- scene references ----
  engine::Ref<engine::GameObject> LS_TargetBoard;
  engine::Ref<engine::TextMesh> levelno_text, target_Score;
  engine::Ref<engine::GameObject> star1, star2, star3, FB_Share, Settings;
  engine::Ref<engine::GameObject> BS_PlusImg1, BS_PlusImg2, BS_PlusImg3;
  engine::Ref<engine::TextMesh> Booster1_plustext, Booster2_plustext, Booster3_plustext;
  engine::Ref<engine::GameObject> B_plus1, B_plus2, B_plus3;
  engine::Ref<engine::GameObject> Booster1_Lock, Booster2_Lock, Booster3_Lock;
  engine::Ref<engine::GameObject> Booster1_Unlock, Booster2_Unlock, Booster3_Unlock;
  // The pick marks of the three slots.
  engine::Ref<engine::GameObject> BoosterTick1, BoosterTick2, BoosterTick3;
  engine::Ref<engine::TextMesh> TotalCoins;
  engine::Ref<engine::GameObject> FreeCoinsImage;
  engine::Ref<engine::GameObject> BlackImage, Storepage, Buy_succesPage, FreeLivesPopup, freeLivesPoster,
      FreeLiveDownLoad, FreeLiveClaim, FreeDownloadGames, FBpopup, ChallengeMode;
  engine::Ref<engine::GameObject> PopupName;
  engine::Ref<engine::GameObject> sound_on, sound_off, music_on, music_off, Notific_on, Notific_off, Hints_on,
      Hints_off;
  engine::Ref<engine::GameObject> boosterunlock, blackbg;
  engine::Ref<engine::TextMesh> boostername, boosternametxt, boosternametxt2;
  engine::Ref<engine::GameObject> lolipop_pwr, chacoplus_pwr, grid_pwr, magic_pwr, swap_pwr;
  bool powerupUnlock = false;

  TargetBoard();
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onEnable() override;
  void onDisable() override;
  // The coin box shows the coins held, after every change of them.
  void showCoins();

  // ---- the level panel ----
  void ShowElements(int no);
  void HideTarget();
  void MoveTarget();
  // The level record and the level counters reset for a new start, as every road into a level does.
  static void Resettarget();
  // The chosen level's first board, for the board here and the game scene alike.
  static void LoadBoardOf(int level);
  void DisplayStars(char num);
  void ShowingFriendsProfiles();
  void ShowFriendsList();
  void StopMoving();
  void TargetBoardAnim();

  // ---- the notes ----
  void checkUnlock();
  void showUnlockPower();
  void hideUnlockPower();
  void showTargetBoard();

  void UnlockBoosters();
  // A tap on slot s (1..3), by the pre-level rules of the start popup: with some held the pick toggles;
  // with none, three are bought when the coins cover the price, else the store page opens.
  void BoosterSlotTapped(int slot);
  // Slot s's booster held: its pick flips with the slot's check mark; the pick after the flip.
  bool ToggleSlotPick(int slot);
  // Slot s's booster just bought: its buy image gives way to the new count, and the coins show.
  void ShowSlotBought(int slot);

  // ---- the switches ----
  void SoundOn();
  void SoundOff();
  void MusicOn();
  void MusicOff();
  void HintOn();
  void HintsOff();
  void Notific_On();
  void Notific_Off();
  void setSounds();
  void SetHintAndNotification();

  // ---- the pages ----
  void ShowBlackImage();
  void HideBlackImage();
  void HideBlackImg();
  void ShowChallengeMode();
  void HideChallengeMode();
  void ShowStorepage();
  void HideStorepage();
  void ShowLifespage();
  // The get-more-lives page over the overlay: a tap with no life left, or the lives button.
  void OpenLivesPage();
  void HideLifespage();
  void ShowPurchaseDonePage();
  void HidePurchaseDonePage();
  void ShowFreeLivesPage();
  void HideFreeLivesPage();
  void ShowFreeDownloadGames();
  void HideFreeDownloadGames();
  void ShowFBpopup();
  void HideFbPopup();
  void ShowInvitePOpup();
  void HideSpinWheel();
  void HideSettingPage();
  void ShowSettingPage() {}
  void ShowSpinWheel() {}
  void HideAll();
  void AfterAnim();

  static void resetStatics();

 private:
  void ShowTween(engine::GameObject* page, float y);
  void HideTween(engine::GameObject* page, float y);
  void showSlotCounts();
};

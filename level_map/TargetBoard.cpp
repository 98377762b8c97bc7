/*
 * Runs the older map's level panel and the popups around it. Awake puts the pages in their hidden
 * state and publishes the board through obj; start then applies the saved switches and may begin
 * an unlock note, whose timed chain ends by opening the level panel. Pages share one dark overlay,
 * the map's drag switch and PopupName, which tells AfterAnim what to deactivate once a slide-out
 * ends. A page must therefore be put in PopupName before HideTween is called for it. Delayed steps
 * run by name and work only for methods exposed in the constructor.
 */
#include "level_map/TargetBoard.h"

#include "social/parseScoreLoaderScript.h"

#include "economy/SelectedBoosterAnim.h"

#include <array>
#include <cmath>

#include "board/TeskLevelParserXML.h"
#include "economy/BuyLives.h"
#include "economy/BoosterStatus.h"
#include "economy/BuyLivesOlderPage.h"
#include "economy/counts/StoreManager.h"
#include "effects/ShuffleAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "level_map/LController.h"
#include "level_map/LoadLevel.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetPage.h"
#include "level_screens/TargetPopup.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "social/SliderControlHorizontal.h"
#include "shell/ExitPage.h"
#include "shell/services/FadeImage.h"
#include "shell/services/RPlayer.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/UIResolutionSet.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;
using engine::Vector3;

namespace {
// Differs from kOverlayAt only in depth. The two settings depths lie on either side of this one:
// -9.022 when the level panel is closed and -8 when it is open, so opening the panel moves the
// settings to the other side of the overlay.
constexpr Vector3 kPanelOverlayAt{0.12f, -0.269f, -8.997f};
constexpr Vector3 kOverlayAt{0.12f, -0.269f, -9.2f};
constexpr float kSettingsRightX = 5.93f;
constexpr float kSettingsOpenZ = -8;
constexpr float kSettingsClosedZ = -9.022213f;
constexpr float kPurchaseShownY = -1.61f;
constexpr float kPurchaseHiddenY = -10.5f;
constexpr float kPageAwayY = 9.5f;
constexpr float kNoteRestY = -2;
constexpr float kNoteAwayY = 40;
constexpr const char* kSlotUnlocked = "boosterunlocked";
constexpr std::array<const char*, 3> kSlotKeys{"booster1unlock", "booster2unlock", "booster3unlock"};

// Each row holds the unlocked level, the seen flag, a title, two text lines and the delay before
// the note appears. The order must match the pictures array in checkUnlock, which is indexed by a
// row's position here.
constexpr std::array<TargetBoard::Note, 5> kNotes{{
    {1, "IsLolipopUnlocked", "Pastry Popper", "Pops one pastry ", "from the board", 0.5f},
    {6, "IsChacoplusUnlocked", "Criss Cross Cutters", "Clears one row and", "one column full of pastries", 5},
    {9, "IsGridUnlocked", "Flavour Bomb ", "Explodes to clear !", "nearby pastries", 5},
    {11, "IsMagicUnlocked", "Color Cake", "Removes all pastries of", "one color from the board", 0.5f},
    {14, "IsSwapUnlocked", "Oven Mittens", "Helps to make", "one free swap", 5},
}};

void show(const engine::Ref<GameObject>& g, bool on) { engine::setActive(g, on); }

void setText(const engine::Ref<engine::TextMesh>& t, const std::string& text) {
  if (engine::TextMesh* mesh = t.get()) mesh->text = text;
}

// Scales x and y only, so shrinking to 0 leaves the object's z scale untouched. A null object is
// skipped.
void scaleTo(GameObject* g, float to, float seconds, engine::Ease ease, float delay = 0) {
  if (g) TweenEngine::scale(g, {to, to, 1}, seconds).setAxes(true, true, false).setDelay(delay).setEase(ease);
}

void dragOn(bool on) { LController::isEnabled = on; }

void clearBoosterChoice() {
  StoreManager::isBooster1_selected = 0;
  StoreManager::isBooster2_selected = 0;
  StoreManager::isBooster3_selected = 0;
}

// Gives 0 when nothing is saved, which keeps every booster slot locked and matches no note.
int unlockedLevel() { return PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0); }
}  // namespace

// Registers the names that invoke and the tween completions look up. A method that is newly called
// by name needs its line here too.
TargetBoard::TargetBoard() {
  expose("ShowElements", &TargetBoard::ShowElements);
  expose("showUnlockPower", &TargetBoard::showUnlockPower);
  expose("hideUnlockPower", &TargetBoard::hideUnlockPower);
  expose("showTargetBoard", &TargetBoard::showTargetBoard);
  expose("StopMoving", &TargetBoard::StopMoving);
  expose("ShowFriendsList", &TargetBoard::ShowFriendsList);
  expose("HidePurchaseDonePage", &TargetBoard::HidePurchaseDonePage);
  expose("ShowInvitePOpup", &TargetBoard::ShowInvitePOpup);
  expose("HideBlackImg", &TargetBoard::HideBlackImg);
  expose("AfterAnim", &TargetBoard::AfterAnim);
}

// Matches the exact level, not a range: 6 finds the second row, while 7 finds nothing and returns
// null.
const TargetBoard::Note* TargetBoard::noteFor(int unlocked) {
  for (const Note& n : kNotes)
    if (n.level == unlocked) return &n;
  return nullptr;
}

// Slot 1 opens at unlocked level 4, slot 2 at 11 and slot 3 at 12. Another slot number counts as
// locked.
bool TargetBoard::slotOpen(int slot, int u) {
  switch (slot) {
    case 1: return u >= 4;
    case 2: return u > 10;
    case 3: return u >= 12;
    default: return false;
  }
}

std::string TargetBoard::levelLabel(int no, bool challenge) {
  // A challenge shows its node number: challenge k is level 1000 + k.
  return "Level " + std::to_string(challenge ? no - 1000 : no);
}

// A score below 1 means the level has no score goal to show. Otherwise the number is rounded to
// the nearest whole, so 1500.4 reads as 1500.
std::string TargetBoard::targetLine(float score) {
  if (score < 1) return "Collect All Objects";
  return "Reach the score : " + std::to_string(static_cast<long long>(std::llround(score))) + " ";
}

void TargetBoard::awake() {
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
  if (ShuffleAnimation* shuffle = ShuffleAnimation::Instance())
    shuffle->transform()->setLocalScale({0, 0, 0});
  if (GameObject* black = BlackImage.get()) {
    black->setActive(false);
    // A fade of zero length makes the overlay transparent at once, so the first ShowBlackImage has
    // something to fade in from.
    TweenEngine::fade(black, 0, 0);
  }
  show(Storepage, false);
  showCoins();
  obj = this;
  // The labels start hidden because showSlotCounts turns one on for a count above 0 but does not
  // turn one off.
  for (auto* t : {&Booster1_plustext, &Booster2_plustext, &Booster3_plustext})
    if (engine::TextMesh* mesh = t->get()) mesh->gameObject()->setActive(false);
  UnlockBoosters();
  showSlotCounts();
  // Set before the slide-out, since AfterAnim deactivates whatever PopupName holds when the tween
  // ends. That same call also turns map dragging on.
  PopupName = Buy_succesPage;
  HideTween(Buy_succesPage.get(), kPurchaseHiddenY);
}

// Shows the buy picture for an empty slot or the count for a stocked one. It hides neither, so a
// caller must first hide what no longer applies.
void TargetBoard::showSlotCounts() {
  const std::array<engine::Ref<GameObject>*, 3> buy{&BS_PlusImg1, &BS_PlusImg2, &BS_PlusImg3};
  const std::array<engine::Ref<engine::TextMesh>*, 3> counts{&Booster1_plustext, &Booster2_plustext, &Booster3_plustext};
  for (int s = 1; s <= 3; ++s) {
    // Counts are kept by booster while pictures and labels go by slot, so the number is translated
    // before the count is read.
    const int booster = boosterOfSlot(s);
    const int n = booster == 1 ? StoreManager::GET_BOOSTER1_SAVED()
                  : booster == 2 ? StoreManager::GET_BOOSTER2_SAVED()
                                 : StoreManager::GET_BOOSTER3_SAVED();
    if (n <= 0) show(*buy[static_cast<size_t>(s - 1)], true);
    if (n > 0)
      if (engine::TextMesh* t = counts[static_cast<size_t>(s - 1)]->get()) {
        t->gameObject()->setActive(true);
        t->text = std::to_string(n);
      }
  }
}

void TargetBoard::start() {
  IsHelpShowing = false;
  // The store starts at zero size so that ShowStorepage can grow it to full size.
  if (GameObject* store = Storepage.get()) store->transform()->setLocalScale({0, 0, 1});
  if (PlayerPrefs::getInt(StoreManager::FBLOGIN_FIRSTTIME, 0) == 1) show(FreeCoinsImage, false);
  SETTINGUTILS::GetSaved_HintStatus();
  SETTINGUTILS::GetSaved_Notificationtatus();
  SetHintAndNotification();
  checkUnlock();
  if (LController::ChallengeMode) ShowChallengeMode();
}

// Paired with onDisable, so a disabled board gets no coin updates.
void TargetBoard::onEnable() { GameConfigs2015::CoinsUpdateEvent.add(this, &TargetBoard::showCoins); }

void TargetBoard::onDisable() { GameConfigs2015::CoinsUpdateEvent.remove(this, &TargetBoard::showCoins); }

void TargetBoard::showCoins() { setText(TotalCoins, std::to_string(StoreManager::SHOWCOINS())); }

void TargetBoard::onDestroy() {
  // Clears the shared pointer only if it still names this board, because a newer board may have
  // put itself there in its own awake.
  if (obj.get() == this) obj = nullptr;
}

void TargetBoard::resetStatics() {
  obj = nullptr;
  IsHelpShowing = false;
  LevelNo = 0;
  PregameValues.reset();
}

// ---- the level panel ----

void TargetBoard::Resettarget() { TargetPopup::Resettarget(); }

// Fills both this class's PregameValues and TargetPopup's, so the two describe the same board.
// Without a level document the value is empty, which is logged, and the caller goes on.
void TargetBoard::LoadBoardOf(int level) {
  PregameValues = TeskLevelParserXML::getMyBoardColumnsData(level);
  TargetPopup::PregameValues = PregameValues;
  if (!PregameValues)
    engine::log::warning("level " + std::to_string(level) + ": no level document is loaded, so the level has no board");
}

// Opens the level panel. The argument gives the label and the level for the friends' scores, the
// board comes from LoadThisLevel::lvlnum and the stars from TeskLevelParserXML::currentLevel, so
// both of those must be set before the call.
void TargetBoard::ShowElements(int no) {
  Resettarget();
  ShowBlackImage();
  // Has to follow ShowBlackImage, which places the overlay at kOverlayAt each time.
  if (GameObject* black = BlackImage.get()) black->transform()->setLocalPosition(kPanelOverlayAt);
  if (GameObject* s = Settings.get())
    s->transform()->setLocalPosition({UIResolutionSet::newPosX(kSettingsRightX), 1, kSettingsOpenZ});
  LevelNo = no;
  LoadBoardOf(LoadThisLevel::lvlnum);
  TargetBoardAnim();
  if (TargetPage* page = TargetPage::obj.get()) page->startPageAnimation();
  setText(levelno_text, levelLabel(no, LController::ChallengeMode));
  setText(target_Score, targetLine(TeskLevelParserXML::currentLevelVo().score));
  const int level = TeskLevelParserXML::currentLevel;
  // One character per level, with level 1 at index 0. If the string is "32" and level 3 is
  // unlocked, level 2 shows '2', while level 3 is not below the unlocked level and shows '0'. The
  // length test covers a string shorter than the player's progress.
  const std::string stars = PlayerPrefs::getString(StoreManager::levelstarsStr);
  if (level >= 1 && level < unlockedLevel() && static_cast<size_t>(level) <= stars.size())
    DisplayStars(stars[static_cast<size_t>(level - 1)]);
  else
    DisplayStars('0');
  if (gameConfigs::isParseActive)
    invoke("ShowFriendsList", 1.2f);
  else
    ShowingFriendsProfiles();
}

void TargetBoard::TargetBoardAnim() {
  show(LS_TargetBoard, true);
  PopupName = LS_TargetBoard;
  show(FB_Share, !gameConfigs::IsFBLoggedIn);
  // Dragging is cut after a delay, not at once, while the panel is already coming in.
  invoke("StopMoving", kStopDragAfter);
}

void TargetBoard::StopMoving() { dragOn(false); }

void TargetBoard::DisplayStars(char num) {
  // A character outside '0' to '3' leaves the stars as they were. For '2' the first two are shown
  // and the third is hidden.
  if (num < '0' || num > '3') return;
  const int n = num - '0';
  show(star1, n >= 1);
  show(star2, n >= 2);
  show(star3, n >= 3);
}

void TargetBoard::ShowingFriendsProfiles() {
  // The friends' scores for the level come with the social layer.
  if (gameConfigs::IsFBLoggedIn) SliderControlHorizontal::ShowingFriendsProfiles();
}

void TargetBoard::ShowFriendsList() {
  parseScoreLoaderScript* loader = parseScoreLoaderScript::obj.get();
  if (!loader) return;
  SliderControlHorizontal::ScoreScrollerY = 0.1f;
  // Uses the LevelNo that ShowElements stored before the delay.
  loader->getAllScoresFromParse(LevelNo);
}

// Closes the panel, puts the settings back at their closed depth and drops the booster choice. It
// does not turn dragging on; the tap handler for the close does that.
void TargetBoard::HideTarget() {
  HideBlackImage();
  if (TargetPage* page = TargetPage::obj.get()) page->HidePageAnimation();
  if (GameObject* s = Settings.get())
    s->transform()->setLocalPosition({UIResolutionSet::newPosX(kSettingsRightX), 1, kSettingsClosedZ});
  clearBoosterChoice();
}

// Sends the panel away but, unlike HideTarget, leaves the overlay and the settings where they are.
void TargetBoard::MoveTarget() {
  if (TargetPage* page = TargetPage::obj.get()) page->HidePageAnimation();
  clearBoosterChoice();
}

// ---- the notes ----

void TargetBoard::checkUnlock() {
  // All pictures go off first, so at most the one for the due note is showing afterwards.
  for (auto* p : {&lolipop_pwr, &chacoplus_pwr, &grid_pwr, &magic_pwr, &swap_pwr}) show(*p, false);
  const Note* note = noteFor(unlockedLevel());
  if (!note || PlayerPrefs::getInt(note->flag, 0) != 0) return;
  // Saved as soon as the note is scheduled, so each note comes up once even if the map is opened
  // again at the same level.
  PlayerPrefs::setInt(note->flag, 1);
  setText(boostername, note->title);
  setText(boosternametxt, note->line1);
  setText(boosternametxt2, note->line2);
  invoke("showUnlockPower", note->after);
  const std::array<engine::Ref<GameObject>*, 5> pictures{&lolipop_pwr, &chacoplus_pwr, &grid_pwr, &magic_pwr, &swap_pwr};
  // The note points into kNotes, so the difference is its row number: level 9 is row 2, which
  // picks grid_pwr.
  show(*pictures[static_cast<size_t>(note - kNotes.data())], true);
  powerupUnlock = true;
}

// First step of the timed chain: the note slides in, hideUnlockPower follows after kNoteShows, and
// showTargetBoard comes once the slide out has had its time.
void TargetBoard::showUnlockPower() {
  if (GameObject* note = boosterunlock.get()) {
    note->setActive(true);
    TweenEngine::moveLocalY(note, kNoteRestY, kNoteLeaves).setDelay(0.1f).setEase(engine::Ease::InOutBack);
  }
  invoke("hideUnlockPower", kNoteShows);
}

void TargetBoard::hideUnlockPower() {
  show(blackbg, false);
  if (GameObject* note = boosterunlock.get())
    TweenEngine::moveLocalY(note, kNoteAwayY, kNoteLeaves).setEase(engine::Ease::InOutBack);
  invoke("showTargetBoard", kNoteLeaves);
}

void TargetBoard::showTargetBoard() {
  // Without the flag the chain ends here and no panel opens.
  if (!WinningConditions::Maxlevelplayed) return;
  ShowElements(TeskLevelParserXML::currentLevel);
  // Clearing the flag keeps the panel from opening twice and lets the store and settings buttons
  // answer again.
  WinningConditions::Maxlevelplayed = false;
}

void TargetBoard::UnlockBoosters() {
  const int u = unlockedLevel();
  const std::array<engine::Ref<GameObject>*, 3> plus{&B_plus1, &B_plus2, &B_plus3};
  const std::array<engine::Ref<GameObject>*, 3> lock{&Booster1_Lock, &Booster2_Lock, &Booster3_Lock};
  const std::array<engine::Ref<GameObject>*, 3> open{&Booster1_Unlock, &Booster2_Unlock, &Booster3_Unlock};
  for (int s = 1; s <= 3; ++s) {
    const size_t i = static_cast<size_t>(s - 1);
    const bool on = slotOpen(s, u);
    // The key is written when a slot is open and is not removed when it is locked.
    if (on) PlayerPrefs::setString(kSlotKeys[i], kSlotUnlocked);
    show(*plus[i], on);
    show(*open[i], on);
    show(*lock[i], !on);
  }
}

// A locked slot ignores the tap. A held booster has its pick toggled; with none held a purchase is
// tried, and the store opens if that fails. At unlocked level 10 slot 2 does nothing, at 11 it
// answers.
void TargetBoard::BoosterSlotTapped(int slot) {
  if (slot < 1 || slot > 3 || !slotOpen(slot, unlockedLevel())) return;
  // boosterOfSlot counts from 1 and the preLevel calls count from 0.
  const int booster = boosterOfSlot(slot) - 1;
  if (preLevel::held(booster) > 0) {
    ToggleSlotPick(slot);
    return;
  }
  if (!preLevel::buy(booster)) {
    ShowStorepage();
    return;
  }
  ShowSlotBought(slot);
}

bool TargetBoard::ToggleSlotPick(int slot) {
  if (slot < 1 || slot > 3) return false;
  const int booster = boosterOfSlot(slot) - 1;
  const bool pick = !preLevel::picked(booster);
  // The board's check marks pick and drop the boosters; a board without them keeps its own ticks.
  if (SelectedBoosterAnim* marks = SelectedBoosterAnim::Instance()) {
    marks->setPicked(booster, pick);
    // The result is read back from preLevel instead of returning the wanted value, so the caller
    // gets the state that really holds.
    return preLevel::picked(booster);
  }
  const std::array<engine::Ref<GameObject>*, 3> ticks{&BoosterTick1, &BoosterTick2, &BoosterTick3};
  preLevel::setPicked(booster, pick);
  show(*ticks[static_cast<size_t>(slot - 1)], preLevel::picked(booster));
  return preLevel::picked(booster);
}

void TargetBoard::ShowSlotBought(int slot) {
  if (slot < 1 || slot > 3) return;
  const std::array<engine::Ref<GameObject>*, 3> buy{&BS_PlusImg1, &BS_PlusImg2, &BS_PlusImg3};
  // Hidden before the refresh, because showSlotCounts only turns this picture on, and does so
  // again if the count is still 0.
  show(*buy[static_cast<size_t>(slot - 1)], false);
  showSlotCounts();
  showCoins();
}

// ---- the switches ----

void TargetBoard::SoundOn() {
  show(sound_on, true);
  show(sound_off, false);
  // The save call takes no value, so the flag has to be set before it. The other switches keep the
  // same order.
  SETTINGUTILS::sound = true;
  SETTINGUTILS::saveSoundKey();
  if (RPlayer* player = RPlayer::obj.get()) player->EnableSounds();
}

void TargetBoard::SoundOff() {
  show(sound_on, false);
  show(sound_off, true);
  SETTINGUTILS::sound = false;
  SETTINGUTILS::saveSoundKey();
  if (RPlayer* player = RPlayer::obj.get()) player->DisableSounds();
}

void TargetBoard::MusicOn() {
  show(music_on, true);
  show(music_off, false);
  SETTINGUTILS::music = true;
  SETTINGUTILS::saveMusicKey();
  if (RPlayer* player = RPlayer::obj.get()) {
    player->EnableMusic();
    // Enabling music is followed by an explicit start of the background track.
    player->PlayBgM(true);
  }
}

void TargetBoard::MusicOff() {
  show(music_on, false);
  show(music_off, true);
  SETTINGUTILS::music = false;
  SETTINGUTILS::saveMusicKey();
  if (RPlayer* player = RPlayer::obj.get()) player->DisableMusic();
}

void TargetBoard::HintOn() {
  show(Hints_on, true);
  show(Hints_off, false);
  SETTINGUTILS::Hint = true;
  SETTINGUTILS::saveHintKey();
}

void TargetBoard::HintsOff() {
  show(Hints_on, false);
  show(Hints_off, true);
  SETTINGUTILS::Hint = false;
  SETTINGUTILS::saveHintKey();
}

void TargetBoard::Notific_On() {
  show(Notific_on, true);
  show(Notific_off, false);
  SETTINGUTILS::Notification = true;
  SETTINGUTILS::saveNotifytKey();
}

void TargetBoard::Notific_Off() {
  show(Notific_on, false);
  show(Notific_off, true);
  SETTINGUTILS::Notification = false;
  SETTINGUTILS::saveNotifytKey();
}

// Acts only on a saved off state; when sound or music is on, the pictures and the player are left
// as they are.
void TargetBoard::setSounds() {
  SETTINGUTILS::GetSaved_SoundStatus();
  SETTINGUTILS::GetSaved_MusicStatus();
  if (!SETTINGUTILS::sound) SoundOff();
  if (!SETTINGUTILS::music) MusicOff();
}

// Sets both switches whichever way they were saved, so the pictures always match the stored state.
void TargetBoard::SetHintAndNotification() {
  SETTINGUTILS::GetSaved_HintStatus();
  SETTINGUTILS::GetSaved_Notificationtatus();
  if (SETTINGUTILS::Hint)
    HintOn();
  else
    HintsOff();
  if (SETTINGUTILS::Notification)
    Notific_On();
  else
    Notific_Off();
}

// ---- the pages ----

void TargetBoard::ShowTween(GameObject* page, float y) {
  if (page) TweenEngine::moveLocalY(page, y, 0.6f).setDelay(0.3f).setEase(engine::Ease::OutBack);
}

// Slides a page out and calls AfterAnim at the end, 0.15 + 0.3 = 0.45 seconds later. With a null
// page there is no tween and so no AfterAnim: dragging and the overlay stay as they are.
void TargetBoard::HideTween(GameObject* page, float y) {
  if (!page) return;
  TweenEngine::moveLocalY(page, y, 0.3f).setDelay(0.15f).setEase(engine::Ease::InBack).setOnComplete(gameObject(), "AfterAnim");
}

void TargetBoard::AfterAnim() {
  // PopupName is read now, not when the slide began, so it must still name the page that left.
  show(PopupName, false);
  dragOn(true);
  HideBlackImage();
}

void TargetBoard::ShowBlackImage() {
  GameObject* black = BlackImage.get();
  if (!black) return;
  black->setActive(true);
  TweenEngine::fade(black, 1, 0.5f);
  // Puts the overlay back at the common depth, undoing the one ShowElements may have set.
  black->transform()->setLocalPosition(kOverlayAt);
}

void TargetBoard::HideBlackImage() {
  GameObject* black = BlackImage.get();
  if (!black) return;
  // The overlay is deactivated only when the fade is over; doing it here would cut the fade off.
  TweenEngine::fade(black, 0, 0.8f).setOnComplete(gameObject(), "HideBlackImg");
}

void TargetBoard::HideBlackImg() { show(BlackImage, false); }

void TargetBoard::ShowChallengeMode() {
  dragOn(false);
  ShowBlackImage();
  scaleTo(ChallengeMode.get(), 1, 0.5f, engine::Ease::OutBack);
}

void TargetBoard::HideChallengeMode() {
  dragOn(true);
  HideBlackImage();
  GameObject* panel = ChallengeMode.get();
  if (!panel) return;
  auto& tween = TweenEngine::scale(panel, {0, 0, 1}, 0.5f).setAxes(true, true, false).setEase(engine::Ease::InBack);
  // Only a challenge that is still on, with a life left, leads on to the level panel. Otherwise
  // the shrink is all that happens.
  if (!LController::ChallengeMode || LoadLevel::lives() <= 0) return;
  // Copied now, so a later change of the current level does not alter which panel opens.
  const int level = TeskLevelParserXML::currentLevel;
  engine::Ref<TargetBoard> self(this);
  tween.setOnComplete([self, level] {
    // The board is looked up again when the tween ends, since it may be gone by then.
    if (TargetBoard* b = self.get()) b->ShowElements(level);
  });
}

void TargetBoard::ShowStorepage() {
  ShowBlackImage();
  if (GameObject* store = Storepage.get()) {
    store->setActive(true);
    TweenEngine::scale(store, {1, 1, 1}, 0.6f).setEase(engine::Ease::OutBack);
  }
  PopupName = Storepage;
  dragOn(false);
}

void TargetBoard::HideStorepage() {
  dragOn(true);
  // The store is shrunk to nothing but stays active, ready to grow again from zero.
  if (GameObject* store = Storepage.get()) TweenEngine::scale(store, {0, 0, 1}, 0.6f).setEase(engine::Ease::InBack);
  HideBlackImage();
}

void TargetBoard::ShowLifespage() {
  dragOn(false);
  show(BlackImage, true);
}

void TargetBoard::OpenLivesPage() {
  // Without a lives page the overlay alone would hold the map with nothing to close it.
  if (!BuyLives::Instance()) {
    if (Buttonlives* older = Buttonlives::obj.get()) older->ShowLifepage();
    else engine::notBuiltYet("Buttonlives.ShowLifepage");
    return;
  }
  ShowLifespage();
  engine::Ref<TargetBoard> self(this);
  // The close handler is in place before the page opens, so the overlay and dragging are restored
  // however soon it closes.
  BuyLives::CloseEvent.add("older map", [self] {
    if (TargetBoard* b = self.get()) b->HideLifespage();
  });
  BuyLives::OpenPage();
}

void TargetBoard::HideLifespage() {
  dragOn(true);
  HideBlackImage();
}

void TargetBoard::ShowPurchaseDonePage() {
  PopupName = Buy_succesPage;
  show(Buy_succesPage, true);
  ShowTween(Buy_succesPage.get(), kPurchaseShownY);
  invoke("HidePurchaseDonePage", 0.5f);
}

void TargetBoard::HidePurchaseDonePage() {
  PopupName = Buy_succesPage;
  HideTween(Buy_succesPage.get(), kPurchaseHiddenY);
}

void TargetBoard::ShowFreeLivesPage() {
  show(FreeLivesPopup, true);
  PopupName = FreeLivesPopup;
  ShowTween(FreeLivesPopup.get(), 0);
  ShowBlackImage();
  // A non-empty saved value means a claim is waiting: the claim button grows to 1 and the download
  // button shrinks to 0. Otherwise the two swap.
  const bool claiming = !PlayerPrefs::getString("CClaiming").empty();
  scaleTo(FreeLiveClaim.get(), claiming ? 1.0f : 0.0f, 0.5f, engine::Ease::Spring, 0.5f);
  scaleTo(FreeLiveDownLoad.get(), claiming ? 0.0f : 1.0f, 0.5f, engine::Ease::Spring, 0.5f);
  // With no promoted picture loaded the poster keeps its own look.
  if (GameObject* poster = freeLivesPoster.get(); poster && !GameConfigs2015::newGamePic.sprite.empty())
    if (auto* look = poster->getComponent<engine::SpriteRenderer>()) look->sprite = GameConfigs2015::newGamePic.sprite;
}

// Deactivates the popup at once instead of sliding it, so dragging and the overlay are restored
// here and not through AfterAnim.
void TargetBoard::HideFreeLivesPage() {
  dragOn(true);
  show(FreeLivesPopup, false);
  HideBlackImage();
}

void TargetBoard::ShowFreeDownloadGames() {
  ShowBlackImage();
  scaleTo(FreeDownloadGames.get(), 1, 0.5f, engine::Ease::OutBack, 0.2f);
}

void TargetBoard::HideFreeDownloadGames() {
  HideBlackImage();
  scaleTo(FreeDownloadGames.get(), 0, 0.5f, engine::Ease::InBack);
}

void TargetBoard::ShowFBpopup() {
  show(FBpopup, true);
  dragOn(false);
}

void TargetBoard::HideFbPopup() {
  dragOn(true);
  show(FBpopup, false);
  // The invite follows after a delay, once this popup is out of the way.
  invoke("ShowInvitePOpup", 1);
}

void TargetBoard::ShowInvitePOpup() {
  if (ExitPage* page = ExitPage::Obj.get()) page->ShowInviteOnly();
}

void TargetBoard::HideSpinWheel() {
  dragOn(true);
  // Slides out whatever page PopupName holds at this moment.
  HideTween(PopupName.get(), kPageAwayY);
}

void TargetBoard::HideSettingPage() { HideTween(PopupName.get(), kPageAwayY); }

void TargetBoard::HideAll() {
  HideTarget();
  HideSpinWheel();
  HideStorepage();
  HideTween(PopupName.get(), kPageAwayY);
  HideLifespage();
  // Set before any of the slide-outs above can finish, so their AfterAnim calls act on
  // Buy_succesPage too.
  PopupName = Buy_succesPage;
  HideTween(Buy_succesPage.get(), kPurchaseHiddenY);
  HideChallengeMode();
}

/*
 * Takes a level from its end to a result page and switches between the older in-level pages.
 * ShowLevelComplete() and ShowLevelFail() do their bookkeeping, clear the screen through
 * HideAllPages() and then activate a page that may be made only at that moment. The page methods
 * record their own names in the static prevPop1 and prevPop2, and ShowPrevPopup() goes back by
 * invoking the recorded name. HideAllPages() also lowers the pause flag and hides the dark
 * background, so a method that needs either one must set it again afterwards.
 */
#include "level_screens/PopUpNavigator.h"

#include <algorithm>
#include <array>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/CountTimer.h"
#include "economy/counts/StoreManager.h"
#include "effects/ShuffleAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/render/TextMesh.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/CorvaneLogoAnim.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/audio/AudioSource.h"
#include "goals/GameProgressBar.h"
#include "goals/WinningConditions.h"
#include "level_screens/LcFBShare.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/LevelFail.h"
#include "level_map/LevelsController.h"
#include "shell/services/AudioPlayer.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/LateParts.h"
#include "shell/services/RPlayer.h"
#include "shell/services/FadeImage.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/PlayFabHandler.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;

namespace {
// One button of the fold-out: where it goes, how long it takes and after what delay.
struct FoldStep {
  float y, scale, time, delay;
};
// Entries run music, sound, exit. Opening starts with exit at once, then sound after 0.2 s and
// music after 0.4 s, so the last move ends at 0.4 + 0.7 = 1.1 s.
constexpr std::array<FoldStep, 3> kOpen = {{{-1.92f, 1, 0.7f, 0.4f}, {0.05f, 1, 0.7f, 0.2f}, {2.21f, 1, 1, 0}}};
// The reverse order: music leaves first and exit last, all shrinking to nothing at the same
// height, done by 0.2 + 0.5 = 0.7 s.
constexpr std::array<FoldStep, 3> kClose = {{{-3.94f, 0, 0.5f, 0}, {-3.94f, 0, 0.5f, 0.1f}, {-3.94f, 0, 0.5f, 0.2f}}};
constexpr float kFoldOpenZ = -33, kFoldClosedZ = -1;

void foldTo(GameObject* button, const FoldStep& s) {
  if (!button) return;
  TweenEngine::moveLocalY(button, s.y, s.time).setDelay(s.delay).setEase(engine::Ease::OutExpo);
  TweenEngine::scale(button, {s.scale, s.scale, s.scale}, s.time).setDelay(s.delay).setEase(engine::Ease::OutExpo);
}
}  // namespace

// The five names handed to remember() must all be exposed here, since ShowPrevPopup() invokes them
// by string, as the delayed calls do. Renaming a page method means changing its exposed name and
// its remembered name together.
PopUpNavigator::PopUpNavigator() {
  expose("OpenLevelFail", &PopUpNavigator::OpenLevelFail);
  expose("StopGame", &PopUpNavigator::StopGame);
  expose("ShowExitButtons", &PopUpNavigator::ShowExitButtons);
  expose("ShowLevelComplete", &PopUpNavigator::ShowLevelComplete);
  expose("ShowLevelFail", &PopUpNavigator::ShowLevelFail);
  expose("ShowPurchasePage", &PopUpNavigator::ShowPurchasePage);
  expose("showNoMovesPop", &PopUpNavigator::showNoMovesPop);
  expose("showNoTimePop", &PopUpNavigator::showNoTimePop);
  expose("delayAnalytics", &PopUpNavigator::delayAnalytics);
}

void PopUpNavigator::awake() {
  obj = this;
  if (GameObject* board = GameObject::find("GameManagerPanel")) ap = board->getComponent<AudioPlayer>();
  if (engine::TextMesh* t = LEVELNO.get()) t->text = "Level " + std::to_string(TeskLevelParserXML::currentLevel);
  // The pages start hidden; the game's pause is the level's own at this point.
  for (const auto* page : {&noMovesPage, &noTimePage, &purchasePage, &blackbg, &SkipLevelBg}) setActive(*page, false);
  if (GameObject* message = GameObject::find("messageTxt"))
    if (auto* t = message->getComponent<engine::TextMesh>())
      t->text = std::to_string(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0));
  // Runs after ap has been looked up, because a saved "off" switch is passed on to that player.
  setSounds();
}

void PopUpNavigator::start() {
  // The history is static and would otherwise carry page names over from the level played before.
  prevPop1.clear();
  prevPop2.clear();
  OnExit = false;
  if (!CorvaneLogoAnim::isSkipLeelbtn) {
    setActive(skiptimeBtn, false);
    setActive(skipmoveBtn, false);
  }
}

void PopUpNavigator::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

// A maker runs once at most (its page hands itself over): a page made and destroyed since is gone, as it
// would be had it been made with the scene.
GameObject* PopUpNavigator::levelCompletePage() {
  if (!levelComplete_) lateParts::make<LevelComplete>();
  return levelComplete_.get();
}

GameObject* PopUpNavigator::levelFailPage() {
  if (!levelFail_) lateParts::make<LevelFail>();
  return levelFail_.get();
}

LcFBShare* PopUpNavigator::friendBeatenPage() { return lateParts::findOrMake<LcFBShare>(true); }

void PopUpNavigator::remember(const std::string& page) {
  // The history is two deep: after showNoMovesPop and then ShowPurchasePage, prevPop2 holds the
  // first and prevPop1 the second, and anything older is dropped.
  prevPop2 = prevPop1;
  prevPop1 = page;
}

// ---- results ----

int PopUpNavigator::starsEarned() {
  // A won level keeps at least one star, whatever the bar reached.
  if (GameProgressBar* bar = GameProgressBar::Instance()) return std::clamp(bar->StarCount, 1, 3);
  // Without a score bar a flag counts as a star while it is false: one false flag gives 1, three
  // give 3, and none gives 0, which is lifted to 1.
  return std::max(1, (GameManager::starOne ? 0 : 1) + (GameManager::starTwo ? 0 : 1) + (GameManager::starThree ? 0 : 1));
}

std::string PopUpNavigator::raisedStars(std::string stars, int level, int earned, int totalLevels) {
  if (level < 1) return stars;
  // The string grows to whichever is larger, the level count or this level, so the index below
  // stays in range even for a level past the count; a longer string is not cut. With "20", level
  // 4, 3 stars earned and 5 levels it becomes "20000" and then "20030".
  const size_t length = static_cast<size_t>(std::max(totalLevels, level));
  if (stars.size() < length) stars.resize(length, '0');
  char& digit = stars[static_cast<size_t>(level - 1)];
  const int had = digit >= '0' && digit <= '3' ? digit - '0' : 0;
  const int now = std::clamp(earned, 0, 3);
  // A character outside "0" to "3" counts as no stars and is rewritten even when nothing was
  // earned, so a damaged entry becomes a valid digit.
  if (now > had || digit < '0' || digit > '3') digit = static_cast<char>('0' + std::max(had, now));
  return stars;
}

void PopUpNavigator::ShowLevelComplete() {
  const bool challenge = LevelsController::IsChallengeMode;
  std::string stars;
  // A challenge win leaves the stars string alone, both in the saved settings and on the backend.
  if (!challenge) {
    stars = raisedStars(PlayerPrefs::getString(levelstarsStr), TeskLevelParserXML::currentLevel, starsEarned(),
                        LevelsController::TotalLevels);
    PlayerPrefs::setString(levelstarsStr, stars);
  }
  remember("ShowLevelComplete");
  HideAllPages();
  if (!challenge)
    if (PlayFabHandler* backend = PlayFabHandler::Instance()) backend->SetPlayerData({levelstarsStr}, {stars});
  if (WinningConditions* owner = WinningConditions::obj.get())
    if (GameObject* character = owner->InGameChar.get())
      TweenEngine::moveLocalX(character, 20, 0.5f).setEase(engine::Ease::OutExpo);
  if (GameObject* shown = levelCompletePage()) shown->setActive(true);
}

int PopUpNavigator::takeLife() {
  CountTimer::Instance()->DecreaseLive();
  return StoreManager::NoOfLives;
}

void PopUpNavigator::ShowLevelFail() {
  // The fade kept from the level's opening would cover the fail page.
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
  ShuffleAnimation::Instance()->Reset();
  remember("ShowLevelFail");
  HideAllPages();
  // Set after HideAllPages(), which would have hidden it again; the pause at the end of this
  // method has to come after it for the same reason.
  setActive(blackbg, true);
  takeLife();
  // Counted before the page opens, since the page compares this run with its offer limit once its
  // buttons are in.
  ++WinningConditions::ConsecutiveFailures;
  BGSoundManager::Instance()->fadeVolume(0, 0.2f);
  invoke("OpenLevelFail", kFailPageDelay);
  GameManager::gamePaused = true;
}

void PopUpNavigator::OpenLevelFail() {
  if (WinningConditions* owner = WinningConditions::obj.get())
    if (GameObject* character = owner->InGameChar.get())
      TweenEngine::moveLocalX(character, 20, 0.5f).setEase(engine::Ease::OutExpo);
  if (GameObject* shown = levelFailPage()) shown->setActive(true);
}

// ---- the older pages ----

void PopUpNavigator::hideNoTimePop() {
  setActive(noTimePage, false);
  setActive(blackbg, false);
}

void PopUpNavigator::hideNoMovesPop() {
  hideNoTimePop();
  setActive(noMovesPage, false);
  setActive(blackbg, false);
}

void PopUpNavigator::HidePurchases() {
  setActive(purchasePage, false);
  GameManager::gamePaused = false;
  setActive(blackbg, false);
}

void PopUpNavigator::HideAllPages() {
  hideNoMovesPop();
  HidePurchases();
  hideNoTimePop();
  GameManager::gamePaused = false;
  setActive(blackbg, false);
}

void PopUpNavigator::ShowPurchasePage() {
  remember("ShowPurchasePage");
  HideAllPages();
  setActive(blackbg, true);
  setActive(purchasePage, true);
  GameManager::gamePaused = true;
  invoke("StopGame", 0.6f);
}

void PopUpNavigator::StopGame() { GameManager::gamePaused = true; }

void PopUpNavigator::showPage(const engine::Ref<GameObject>& page, const engine::Ref<engine::TextMesh>& coins,
                              const std::string& name) {
  // Refusing also hides the background, because ShowPrevPopup() turns it on before it invokes the
  // page by name; otherwise the level would stay dark with no page over it.
  if (!WinningConditions::isoutofMovesAndTime) {
    setActive(blackbg, false);
    return;
  }
  HideAllPages();
  if (engine::TextMesh* t = coins.get()) t->text = std::to_string(StoreManager::SHOWCOINS());
  remember(name);
  setActive(page, true);
  setActive(blackbg, true);
}

// Tests only whether the reference holds an object, not whether the page is showing.
bool PopUpNavigator::hasOlderOffer(bool timed) const { return static_cast<bool>(timed ? noTimePage : noMovesPage); }

void PopUpNavigator::showOlderOffer(bool timed) {
  if (timed)
    showNoTimePop();
  else
    showNoMovesPop();
}

void PopUpNavigator::showNoMovesPop() { showPage(noMovesPage, totalcoins, "showNoMovesPop"); }
void PopUpNavigator::showNoTimePop() { showPage(noTimePage, TotCoins, "showNoTimePop"); }

void PopUpNavigator::ShowPrevPopup() {
  // Nothing to go back to when no earlier page was recorded, or when the same page was recorded
  // twice in a row.
  if (prevPop2.empty() || prevPop2 == prevPop1) return;
  HideAllPages();
  setActive(blackbg, true);
  // The invoked method records itself in turn, so the two names swap: from the purchase page back
  // to showNoMovesPop, prevPop2 then holds ShowPurchasePage.
  invoke(prevPop2, 0);
}

// This board lies outside the page history: it neither hides the other pages nor records itself.
// Both labels are filled at each opening, so they follow the current price and coins.
void PopUpNavigator::ShowSkipLevelBoard() {
  setActive(SkipLevelBg, true);
  if (engine::TextMesh* t = skiplevelcost.get()) t->text = std::to_string(StoreManager::skiplevel_amt);
  if (engine::TextMesh* t = skiptotalmoney.get()) t->text = "Available " + std::to_string(StoreManager::SHOWCOINS());
}

void PopUpNavigator::HideSkipLevelBoard() { setActive(SkipLevelBg, false); }

namespace {
// The playlist's music source, when it is a source of its own: a board whose playlist plays through its
// effects source would lose its effects with the music.
engine::AudioSource* musicSource(AudioPlayer* ap) {
  engine::AudioSource* music = ap ? ap->bgmPlayer.get() : nullptr;
  return music && music != ap->player.get() ? music : nullptr;
}
}  // namespace

void PopUpNavigator::SoundOff() {
  setActive(sound_off, true);
  setActive(sound_on, false);
  if (AudioPlayer* player = ap.get()) player->enableSoundFX = false;
  SETTINGUTILS::sound = false;
  SETTINGUTILS::saveSoundKey();
  if (RPlayer* older = RPlayer::obj.get()) older->DisableSounds();
}

void PopUpNavigator::SoundOn() {
  setActive(sound_on, true);
  setActive(sound_off, false);
  if (AudioPlayer* player = ap.get()) player->enableSoundFX = true;
  SETTINGUTILS::sound = true;
  SETTINGUTILS::saveSoundKey();
  if (RPlayer* older = RPlayer::obj.get()) older->EnableSounds();
}

void PopUpNavigator::MusicOff() {
  setActive(music_off, true);
  setActive(music_on, false);
  SETTINGUTILS::music = false;
  SETTINGUTILS::saveMusicKey();
  if (RPlayer* older = RPlayer::obj.get()) older->DisableMusic();
  if (AudioPlayer* player = ap.get()) {
    // Paused rather than stopped, so that MusicOn() can tell by isPaused() to resume this source
    // instead of starting it.
    if (engine::AudioSource* music = musicSource(player)) music->pause();
    player->enableMusic = false;
  }
}

void PopUpNavigator::MusicOn() {
  if (AudioPlayer* player = ap.get()) {
    // A source without a clip is left alone, but the switch, the saved key and the older player
    // are still updated below.
    if (engine::AudioSource* music = musicSource(player); music && !music->clip.empty()) {
      if (music->isPaused())
        music->unPause();
      else
        music->play();
    }
    player->enableMusic = true;
  }
  setActive(music_on, true);
  setActive(music_off, false);
  SETTINGUTILS::music = true;
  SETTINGUTILS::saveMusicKey();
  if (RPlayer* older = RPlayer::obj.get()) older->EnableMusic();
}

void PopUpNavigator::setSounds() {
  SETTINGUTILS::GetSaved_SoundStatus();
  // Only an "off" setting is applied; when the switch is on, the images and players stay as the
  // scene set them up.
  if (!SETTINGUTILS::sound) SoundOff();
  SETTINGUTILS::GetSaved_MusicStatus();
  if (!SETTINGUTILS::music) MusicOff();
}

void PopUpNavigator::delayAdLF() {
  if (gameConfigs* config = gameConfigs::mee.get())
    config->runActions(gameConfigs::LEVELFAIL_page, TeskLevelParserXML::currentLevel);
  invoke("delayAnalytics", 2);
}

void PopUpNavigator::delayAnalytics() {
  engine::platform::WebAnalytics::logEvent("LF", "L" + std::to_string(TeskLevelParserXML::currentLevel));
}

void PopUpNavigator::ShowBoosterPopUp() { engine::log::info("PopUpNavigator.ShowBoosterPopUp"); }

void PopUpNavigator::OkClicked(int extraMoves) {
  // The page is hidden before the goal checker is told, so whatever the checker opens in answer is
  // not hidden by this call.
  hideNoMovesPop();
  if (WinningConditions* owner = WinningConditions::obj.get()) owner->GAMEOVER(extraMoves);
}

void PopUpNavigator::KeepPlayingClicked() {
  hideNoMovesPop();
  if (WinningConditions* owner = WinningConditions::obj.get()) owner->GAMECONTINUE();
}

void PopUpNavigator::TimekeepPlayin() {
  hideNoTimePop();
  if (WinningConditions* owner = WinningConditions::obj.get()) owner->TIME_GAMECONTINUE();
}

void PopUpNavigator::ShowExitButtons() {
  const bool opening = !OnExit;
  setActive(blackbg, opening);
  GameObject* music = musicBtn.get();
  // The depth is set on the parent of the music button, and only in z. Without that button or its
  // parent the step is skipped, and the remaining buttons still fold.
  if (engine::Transform* holder = music ? music->transform()->parent() : nullptr) {
    engine::Vector3 p = holder->position();
    p.z = opening ? kFoldOpenZ : kFoldClosedZ;
    holder->setPosition(p);
  }
  const auto& steps = opening ? kOpen : kClose;
  foldTo(music, steps[0]);
  foldTo(soundBtn.get(), steps[1]);
  foldTo(Exit.get(), steps[2]);
  // Flipped at once, not when the tweens end, so a press during the animation already starts the
  // opposite fold.
  OnExit = opening;
}

void PopUpNavigator::resetStatics() {
  obj = nullptr;
  isContinuedGame = false;
  prevPop1.clear();
  prevPop2.clear();
}

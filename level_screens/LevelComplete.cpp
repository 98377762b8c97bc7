/*
 * Runs the win page from its opening until the player leaves. opened() has SetValues store the
 * best score or pay a challenge's coins, then starts the star and button routines and a chain of
 * delayed calls: UpdateParseDetails sends the scores on, CallRunActions runs the page actions,
 * delayAnalytics logs the win. SetValues has to come first, because afterButtons reads the coins
 * it paid and UpdateParseDetails reads the table it stored. Next ends the page, through the
 * friend-beaten page or straight to the level selection.
 */
#include "level_screens/LevelComplete.h"

#include "effects/bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "effects/CharacterAnimators.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/GameProgressBar.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/LcFBShare.h"
#include "level_screens/PopUpNavigator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/BackButton.h"
#include "social/FriendsList.h"
#include "social/GSConfig.h"
#include "social/PlayFabHandler.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
constexpr int kFirstChallenge = 1000;
constexpr float kParticlesX = 3.6f;
constexpr float kCharacterDelay = 0.4f;
constexpr float kBestScoreDelay = 1.5f;
constexpr float kBestScoreSeconds = 0.5f;
constexpr float kFirstStarScale = 2.5f;
constexpr float kStarScale = 2;
constexpr float kEffectScale = 8;
constexpr InGameSounds kStarSounds[] = {InGameSounds::LevelCompleteStar, InGameSounds::LevelCompleteStar2,
                                        InGameSounds::LevelCompleteStar3};
constexpr ButtonPop kButtonPop{.scaleSeconds = 0.2f, .punchDelay = 0.25f, .punchSeconds = 1.2f};

// Friend-beaten road: the page folds away and the share page takes over the stack. The share page is made
// the first time a win asks for it.
bool openFriendBeatenPage(LevelComplete& page) {
  if (PopUpNavigator* pages = PopUpNavigator::obj.get()) pages->friendBeatenPage();
  return LcFBShare::OpenOver(page);
}
}  // namespace

LevelComplete::LevelComplete() {
  // The delayed calls name their methods by these strings, so a string changed here has to change
  // at its invoke call too.
  expose("UpdateParseDetails", &LevelComplete::UpdateParseDetails);
  expose("CallRunActions", &LevelComplete::CallRunActions);
  expose("delayAnalytics", &LevelComplete::delayAnalytics);
  expose("replay", &LevelComplete::replay);
}

// Never shortens the table: 3 entries and 5 levels give two added zeros, while 3 entries and 2
// levels come back unchanged.
std::vector<int> LevelComplete::grownHighScores(std::vector<int> stored, int totalLevels) {
  if (totalLevels < static_cast<int>(stored.size())) return stored;
  stored.resize(static_cast<size_t>(std::max(totalLevels, 0)), 0);
  return stored;
}

// Levels count from 1, so level 12 is entry 11; a level outside the table changes nothing. The
// fraction is cut before comparing: against a best of 1200, a score of 1200.9 returns false and
// 1201 returns true, which tells the caller to save.
bool LevelComplete::raiseBest(std::vector<int>& bests, int level, double score) {
  if (level < 1 || level > static_cast<int>(bests.size())) return false;
  const int whole = static_cast<int>(std::trunc(score));
  int& best = bests[static_cast<size_t>(level - 1)];
  if (whole <= best) return false;
  best = whole;
  return true;
}

// Stops at the first level without a score, so {500, 300, 0, 900} gives 800. The sum is a long
// long because many int scores together can pass the int range.
long long LevelComplete::leaderboardTotal(const std::vector<int>& bests) {
  long long sum = 0;
  for (int b : bests) {
    if (b <= 0) break;
    sum += b;
  }
  return sum;
}

void LevelComplete::hideBest() {
  if (GameObject* group = BestScoreParent.get()) group->setActive(false);
  else if (engine::Text* best = BestScore.get()) best->gameObject()->setActive(false);
}

void LevelComplete::SetValues() {
  const int level = TeskLevelParserXML::currentLevel;
  if (engine::Text* t = Score.get()) t->text = "0";
  // Cleared on every opening, so the gift box cannot show coins paid by an earlier win.
  paidChallengeCoins_ = 0;
  if (onChallenge()) {
    hideBest();
    // A challenge pays its coins once: its entry in the challenges' best scores says it was won before.
    const int k = level - kFirstChallenge;
    std::vector<int> daily = engine::ArrayPrefs::getIntArray(StoreManager::DAILY_BEST_SCORE);
    if (k >= 1 && static_cast<int>(daily.size()) <= k) daily.resize(static_cast<size_t>(k) + 1, 0);
    // Has to be read before raiseBest, which fills the entry.
    const bool firstWin = k >= 1 && daily[static_cast<size_t>(k)] <= 0;
    // The score counts as at least 1, so even a win with 0 points marks the entry and a later win
    // pays no coins.
    if (k >= 1 && raiseBest(daily, k + 1, std::max<double>(GameManager::score, 1.0)))
      engine::ArrayPrefs::setIntArray(StoreManager::DAILY_BEST_SCORE, daily);
    if (firstWin) {
      paidChallengeCoins_ = challengeCoins(k);
      StoreManager::AddCoins(paidChallengeCoins_, true);
    }
    return;
  }
  std::vector<int> bests = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  const std::vector<int> grown = grownHighScores(bests, LevelsController::TotalLevels);
  // A grown table is saved even when this win sets no new best.
  if (grown != bests) engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, grown);
  bests = grown;
  if (raiseBest(bests, level, GameManager::score)) engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, bests);
  if (engine::Text* best = BestScore.get()) {
    best->gameObject()->setActive(true);
    const bool listed = level >= 1 && level <= static_cast<int>(bests.size());
    best->text = std::to_string(listed ? bests[static_cast<size_t>(level - 1)] : 0);
  }
  if (GameObject* group = BestScoreParent.get()) {
    group->setActive(true);
    TweenEngine::scale(group, {0, 0, 1}, kBestScoreSeconds)
        .setAxes(true, true, false)
        .setDelay(kBestScoreDelay)
        .setEase(engine::Ease::Spring)
        .from();
  }
}

void LevelComplete::opened() {
  // Only this win's friends board may send the player to the friend-beaten page.
  IsFBScoreBeaten = false;
  SetValues();
  WinningConditions::ConsecutiveFailures = 0;
  prepareOpen();
  startRoutine(ShowStars(kStarsWait));
  startRoutine(ShowButtons(kButtonsWait, kButtonPop));
  invoke("UpdateParseDetails", kUploadDelay);
  if (GameObject* p = particles.get()) {
    engine::Vector3 at = p->transform()->localPosition();
    at.x = kParticlesX;
    p->transform()->setLocalPosition(at);
  }
  characterIn(kCharacterDelay);
  if (lvlCompleteCharAnimController* anim = lvlCompleteCharAnimController::obj.get()) anim->showIdle();
}

void LevelComplete::ActiveTint() {
  stripIn();
  Popup::ActiveTint();
  if (engine::Text* t = Score.get()) t->text = "0";
  const engine::Ref<LevelComplete> self(this);
  TweenEngine::value(gameObject(), 0.0f, static_cast<float>(GameManager::score), kCountUpSeconds)
      .setDelay(kCountUpDelay)
      .setOverwrite(false)
      .setOnUpdate(std::function<void(float)>([self](float v) {
        if (self) self->scoreUpdate(v);
      }));
}

void LevelComplete::scoreUpdate(float scoreValue) {
  // Cuts the fraction just as raiseBest does, so the final count agrees with a best score set by
  // this win.
  if (engine::Text* t = Score.get()) t->text = std::to_string(static_cast<long long>(std::trunc(scoreValue)));
}

engine::Routine LevelComplete::ShowStars(float waitTime) {
  co_await engine::wait(waitTime);
  int count = PopUpNavigator::starsEarned();
  if (GameProgressBar* progress = GameProgressBar::Instance()) {
    // The clamped count is written back to the progress bar, and with a bar present at least one
    // star is shown. Without one, the navigator's count stands.
    progress->StarCount = std::clamp(progress->StarCount, 1, 3);
    count = progress->StarCount;
  }
  // The star bar under the score shows the same stars, one after the other.
  if (bar* stars = gameObject()->getComponentInChildren<bar>(true)) stars->showEarned(count, 0);
  for (int i = 0; i < count && i < static_cast<int>(Stars.size()); ++i) {
    const engine::Ref<engine::Image> star = Stars[static_cast<size_t>(i)];
    engine::Ref<GameObject> effect;
    if (star && StarEffect) {
      engine::Transform* t = star->transform();
      effect = engine::instantiate(StarEffect.get(), t->position(), t->eulerAngles(), t->parent());
      effect->setActive(true);
      effect->transform()->setLocalScale({kEffectScale, kEffectScale, 1});
      const float to = i == 0 ? kFirstStarScale : kStarScale;
      // The growth lasts as long as the wait below, so the effect reaches full size just as it is
      // destroyed and the star's sprite changes.
      TweenEngine::scale(effect.get(), {to, to, 1}, kStarGap);
    }
    // There are three sounds, so the index is held at 2 should the count and Stars go beyond
    // three.
    AudioClipManager::Instance()->Play(kStarSounds[std::min(i, 2)]);
    co_await engine::wait(kStarGap);
    if (effect) engine::destroy(effect.get());
    if (StarParticle) {
      GameObject* burst = engine::instantiate(StarParticle.get(), starPositions[static_cast<size_t>(std::min(i, 2))], {},
                                              star ? star->transform()->parent() : nullptr);
      burst->setActive(true);
      engine::destroy(burst, kParticleSeconds);
    }
    if (engine::Image* lit = star.get(); lit && !StarsSprites.empty()) lit->sprite = StarsSprites.front();
  }
  if (!MenuSound.empty()) BGSoundManager::Instance()->PlayAudioClip(MenuSound);
}

void LevelComplete::afterButtons() {
  if (onChallenge()) {
    hideBest();
    // The box appears only when this win paid coins; a challenge won before leaves it alone.
    if (GameObject* box = ChallengeGiftBox.get(); box && paidChallengeCoins_ > 0) {
      popInButton(box, kButtonPop);
      if (auto* coins = box->getComponentInChildren<engine::Text>(true)) coins->text = std::to_string(paidChallengeCoins_);
    }
  }
  askInterstitial();
}

// Sends the stored best, which may be higher than this win's score: level 12 goes out as "level12"
// with entry 11. Challenges skip this and the leaderboard, as their scores live in another table,
// but a signed-in player's saved game is still written.
void LevelComplete::UpdateParseDetails() {
  const int level = TeskLevelParserXML::currentLevel;
  if (!onChallenge()) {
    const std::vector<int> bests = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
    if (level >= 1 && level <= static_cast<int>(bests.size()))
      if (PlayFabHandler* backend = PlayFabHandler::Instance())
        backend->SetPlayerData({"level" + std::to_string(level)}, {std::to_string(bests[static_cast<size_t>(level - 1)])});
    GSConfig::PushLeaderBoardScore(leaderboardTotal(bests));
  }
  if (engine::platform::GameServices::isSignedIn()) GSConfig::SaveMyDataSavedGames();
  invoke("CallRunActions", gameConfigs::LcAdDelay);
}

void LevelComplete::CallRunActions() {
  const int level = TeskLevelParserXML::currentLevel;
  engine::PlayerPrefs::setInt("LFC" + std::to_string(level), 0);
  if (gameConfigs* config = gameConfigs::mee.get()) config->runActions(gameConfigs::LEVELCOMPLETE_page, level);
  invoke("delayAnalytics", 1);
  // The friend-beaten page later shows this value as the player's own score and puts it in the
  // notice.
  BeatenFriends::CurrentPlayerLevelScore = static_cast<int>(GameManager::score);
  ShowingFriendsProfiles();
}

void LevelComplete::delayAnalytics() {
  engine::platform::WebAnalytics::logEvent("LC", analyticsAction(TeskLevelParserXML::currentLevel));
}

void LevelComplete::Next(bool isNextClicked) {
  if (!isOpen() || !BackButton::IsTop(gameObject())) return;
  LevelsController::IsNextClicked = isNextClicked && WinningConditions::Maxlevelplayed;
  hideCharacter();
  // The page is asked for last, so nothing folds unless both flags hold. If it opens, the flag
  // stays set until that page's Close clears it; if the scene has none, the player leaves by the
  // usual way below.
  if (IsFBScoreBeaten && gameConfigs::IsFBLoggedIn && openFriendBeatenPage(*this)) return;
  // A beaten friend found while logged in, left unshown, must not open the page after a later win.
  IsFBScoreBeaten = false;
  leaveFor("LevelSelection");
}

BeforeLc::BeforeLc() { expose("runActions", &BeforeLc::runActions); }

// The level is read when the delay ends, not here, and without a gameConfigs object nothing runs.
void BeforeLc::start() { invoke("runActions", kActionsDelay); }

void BeforeLc::runActions() {
  if (gameConfigs* config = gameConfigs::mee.get())
    config->runActions(gameConfigs::LEVELCOMPLETE_page, TeskLevelParserXML::currentLevel);
}

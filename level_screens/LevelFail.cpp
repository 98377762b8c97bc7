/*
 * Carries the fail page from opening to exit. opened() fills in the score and lives and starts a
 * delayed chain, in which callRunActions() runs first and then schedules delayAnalytics().
 * ActiveTint() starts the button reveal, and afterButtons() follows with the sad character and the
 * discount offer. Two failure counts are in play: the run of failures, cleared here when the offer
 * opens, and the saved total, raised by one in callRunActions().
 */
#include "level_screens/LevelFail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "effects/BoyAnimController.h"
#include "engine/core/GameObject.h"
#include "economy/DiscountStore.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/QuitBoard.h"
#include "services/inhouse/PushNotificator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BackButton.h"

using engine::GameObject;

namespace {
constexpr ButtonPop kButtonPop{.scaleSeconds = 0.15f, .punchDelay = 0.2f, .punchSeconds = 1};
// Every third failure in a row brings the discount offer.
constexpr int kFailuresBeforeOffer = 2;
}  // namespace

LevelFail::LevelFail() {
  expose("callRunActions", &LevelFail::callRunActions);
  expose("delayAnalytics", &LevelFail::delayAnalytics);
  expose("Retry", &LevelFail::Retry);
}

std::string LevelFail::scoreText(double score) {
  // The negated test lets NaN, as well as zero and negative scores, come out as "0".
  if (!(score > 0)) return "0";
  // llround gives no dependable result outside the range of long long, so a score from 9.2e18 up
  // shows the largest value instead.
  if (score >= 9.2e18) return std::to_string(std::numeric_limits<long long>::max());
  return std::to_string(std::llround(score));
}

void LevelFail::SetValues() {
  if (engine::Text* score = Score.get()) score->text = scoreText(GameManager::score);
  const int lives = storedLives();
  for (size_t i = 0; i < Lives.size(); ++i)
    if (engine::Image* life = Lives[i].get()) life->color = {1, 1, 1, static_cast<int>(i) < lives ? 1.0f : 0.5f};
  // With an ad delay of 1 the actions run after 0.7 s; a delay under 0.3 would go negative and is
  // held at 0.
  invoke("callRunActions", std::max(0.0f, gameConfigs::LfAdDelay - kActionsLead));
}

void LevelFail::opened() {
  SetValues();
  QuitBoard::RemoveEvents();
  prepareOpen();
  AudioClipManager::Instance()->Play(InGameSounds::LevelFail);
  askInterstitial();
}

void LevelFail::ActiveTint() {
  stripIn();
  Popup::ActiveTint();
  startRoutine(ShowButtons(0, kButtonPop));
}

void LevelFail::afterButtons() {
  characterIn(0);
  if (GameObject* c = character.get())
    if (auto* boy = c->getComponent<BoyAnimController>()) boy->PlayAnim(BoyStates::Sad);
  // ShowLevelFail() raises the run before this page opens, so the third failure arrives here as 3
  // > 2; clearing it makes the next offer take three more.
  if (WinningConditions::ConsecutiveFailures > kFailuresBeforeOffer) {
    WinningConditions::ConsecutiveFailures = 0;
    // The discount offer opens over this page.
    DiscountStore::OpenOffer();
  }
}

void LevelFail::callRunActions() {
  const int level = TeskLevelParserXML::currentLevel;
  if (gameConfigs* config = gameConfigs::mee.get()) config->runActions(gameConfigs::LEVELFAIL_page, level);
  invoke("delayAnalytics", kAnalyticsDelay);
  ShowingFriendsProfiles();
  const int failures = engine::PlayerPrefs::getInt(kFailuresKey, 0) + 1;
  engine::PlayerPrefs::setInt(kFailuresKey, failures);
  engine::PlayerPrefs::save();
  PushNotificator::setPushTag(kFailuresKey, std::to_string(failures));
}

void LevelFail::delayAnalytics() {
  engine::platform::WebAnalytics::logEvent("LF", "L" + std::to_string(TeskLevelParserXML::currentLevel));
}

void LevelFail::Close() {
  if (!isOpen() || !BackButton::IsTop(gameObject())) return;
  if (storedLives() <= 0) OpenBuyLivesPopup = true;
  hideCharacter();
  LevelsController::IsChallengeMode = false;
  leaveFor("LevelSelection");
}

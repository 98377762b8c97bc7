/*
 * Runs the play-time gifts from a table, one gift at a time. awake() picks the gift at the stored
 * won count, and updateMe() compares the stored minutes with its need and either shows the time
 * left or marks it ready. ClaimClicked() pays a ready gift, advances the stored count and loads
 * the next one, until removeMe() hides the display and stops the minute counting. The ready flag
 * and the current gift are static, so they outlive the scene.
 */
#include "economy/PlayTimeGift.h"

#include <charconv>
#include <cmath>

#include "economy/PlayTimeGiftStarter.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/inhouse/gameConfigs.h"

using engine::PlayerPrefs;

namespace {
// Accepts text only when the number uses all of it: "10" reads, "10x" and "" do not. from_chars
// skips no leading spaces, so " 10" fails too.
template <class T>
bool readWhole(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end;
}
}  // namespace

// "60_10#120_20" gives two gifts, 60 minutes for 10 coins and 120 minutes for 20. One bad entry
// rejects the whole table, so no index shifts because an entry was dropped.
std::optional<std::vector<PlayTimeGift::Gift>> PlayTimeGift::parseGifts(const std::string& table) {
  std::vector<Gift> out;
  for (const std::string& entry : engine::split(table, '#')) {
    const std::vector<std::string> parts = engine::split(entry, '_');
    Gift g;
    if (parts.size() != 2 || !readWhole(parts[0], g.minutes) || !readWhole(parts[1], g.coins)) return std::nullopt;
    // A gift of no minutes would be ready at once and for ever; negative coins would take coins away.
    if (!std::isfinite(g.minutes) || g.minutes <= 0 || g.coins < 0) return std::nullopt;
    out.push_back(g);
  }
  return out;
}

std::vector<PlayTimeGift::Gift> PlayTimeGift::gifts() {
  if (auto set = parseGifts(totalGiftsString)) return *set;
  engine::log::warning("play-time gifts: the configured table \"" + totalGiftsString + "\" does not read; the default table is used");
  // Dereferenced without a check, so kDefaultGifts must itself parse.
  return *parseGifts(kDefaultGifts);
}

PlayTimeGift::PlayTimeGift() { expose("ClaimClicked", &PlayTimeGift::claimButton); }

void PlayTimeGift::awake() {
  mee = this;
  allGiftsAry = gifts();
  for (const std::string* key : {&GIFTS_WON, &PLAY_TIME, &TOTAL_PLAY_TIME})
    if (!PlayerPrefs::hasKey(*key)) PlayerPrefs::setInt(*key, 0);
  const int won = PlayerPrefs::getInt(GIFTS_WON, 0);
  // A table of one gift shows none.
  if (allGiftsAry.size() >= 2 && won >= 0 && won < static_cast<int>(allGiftsAry.size())) {
    // A gift that was ready when the last scene ended keeps its static minutes and coins, even if
    // the table has changed since.
    if (!claimingInProcess) takeGift(won);
    updateMe();
  } else {
    removeMe();
  }
}

void PlayTimeGift::onDestroy() {
  // Clears the handle only when it is still this object's, so an instance that woke later keeps
  // its own.
  if (mee.get() == this) mee = nullptr;
}

// The index must lie inside allGiftsAry; both callers check that first.
void PlayTimeGift::takeGift(int index) {
  const Gift& g = allGiftsAry[static_cast<size_t>(index)];
  currentTimePlayGiftTime = g.minutes;
  currentTimePlayGiftCoins = g.coins;
}

void PlayTimeGift::updateMe() {
  if (!gameObject()->activeInHierarchy()) return;
  const int played = PlayerPrefs::getInt(PLAY_TIME, 0);
  // The division relies on minutes above zero, which parseGifts() guarantees. With 30 of 60
  // minutes played the ring is at 0.5; past 60 it stays at 1.
  const float progress = static_cast<float>(played) / currentTimePlayGiftTime;
  if (engine::Image* ring = circlImg.get()) ring->fillAmount = std::min(progress, 1.0f);
  if (engine::Text* total = totalTimeMinsText.get()) total->text = std::to_string(PlayerPrefs::getInt(TOTAL_PLAY_TIME, 0));
  engine::GameObject* claim = claimNowButton.get();
  // This runs again on each counted minute, so the old pulse is stopped before another may start
  // on the same button.
  if (claim) engine::TweenEngine::stop(claim);
  if (progress < 1) {
    if (claim) {
      claim->transform()->setLocalScale({1, 1, 1});
      claim->setActive(false);
    }
    if (engine::Text* label = myText.get())
      label->text = "Gift In\n" + engine::shortNumber(currentTimePlayGiftTime - static_cast<float>(played)) + " Mins.";
    return;
  }
  // Set even when the scene has no claim button, because ClaimClicked() pays on this flag alone.
  claimingInProcess = true;
  if (engine::Text* label = myText.get()) label->text = "Get Coins \n Now";
  if (!claim) return;
  claim->setActive(true);
  claim->transform()->setLocalScale({1, 1, 1});
  engine::TweenEngine::scale(claim, {0.95f, 0.95f, 0.95f}, 0.5f)
      .setLoop(engine::LoopType::PingPong)
      .setEase(engine::Ease::Linear);
}

bool PlayTimeGift::ClaimClicked() {
  // The button shows only while a gift is ready; a second press before it hides pays nothing more.
  if (!claimingInProcess) return false;
  // Must come before updateMe() below, which would otherwise find the old minutes. Minutes played
  // beyond the gift's need are dropped, not carried over.
  PlayerPrefs::setInt(PLAY_TIME, 0);
  claimingInProcess = false;
  if (gameConfigs::mee) gameConfigs::jarToast(kClaimToast);
  StoreManager::AddCoins(currentTimePlayGiftCoins, true);
  const int count = static_cast<int>(allGiftsAry.size());
  int won = PlayerPrefs::getInt(GIFTS_WON, 0);
  if (won >= count) {
    removeMe();
    return true;
  }
  // The count is also the index of the next gift: with three gifts, claiming index 2 stores 3,
  // which ends the series here and in every later awake() with that table.
  PlayerPrefs::setInt(GIFTS_WON, ++won);
  if (won >= count) {
    removeMe();
    return true;
  }
  takeGift(won);
  updateMe();
  return true;
}

void PlayTimeGift::removeMe() {
  gameObject()->setActive(false);
  // This stops the total minutes as well, since the same heartbeat counts both.
  if (PlayTimeGiftStarter* starter = PlayTimeGiftStarter::mee.get()) starter->cancelInvoke("heartBeat");
}

void PlayTimeGift::resetStatics() {
  totalGiftsString = kDefaultGifts;
  mee = nullptr;
  currentTimePlayGiftTime = 60;
  currentTimePlayGiftCoins = 10;
  claimingInProcess = false;
}
